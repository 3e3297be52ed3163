#include "screens/listed_units.h"

#include <unordered_map>

#include "gui/ob_list_box.h"
#include "units/unit_selection_rules.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/world.h"

std::vector<uint32_t> ListedUnitIds(CWorld& world, const Coblistbox& list, bool enabledRows) {
  // A row keeps the unit it was filled with; it is taken only when the world still holds it, so a
  // row left over from before the unit was freed is never read.
  std::unordered_map<const CUnitList*, size_t> rowOfUnit;
  size_t rows = 0;
  for (const BindingValue& value : list.SelectedRowValues(enabledRows))
    if (const CUnitList* unit = value.As<CUnitList>()) rowOfUnit.try_emplace(unit, rows++);
  std::vector<uint32_t> idsByRow(rows, 0);
  const int local = LocalRegionIndex(world);
  world.ForEachUnit([&](CUnitList& unit) {
    const auto row = rowOfUnit.find(&unit);
    if (row != rowOfUnit.end() && IsSelectableUnit(unit, local)) idsByRow[row->second] = unit.rec.id;
    return true;
  });
  std::erase(idsByRow, 0u);
  return idsByRow;
}

void AfterListedRows(Coblistbox& list, bool enabledRows, bool selectNext) {
  if (!enabledRows && selectNext) list.SelectNextRow();
}
