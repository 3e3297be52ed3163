#include "screens/listed_units.h"

#include <memory>
#include <unordered_map>

#include "gui/ob_list_box.h"
#include "units/unit_selection_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

void PostUnitCommand(CWorld& world, uint32_t code, uint32_t unitId, uint32_t mask, bool set) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, code);
  command->rec.arg1 = static_cast<int32_t>(unitId);
  command->rec.arg2 = static_cast<int32_t>(mask);
  command->rec.arg3 = set ? 1 : 0;
  CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

void PostOrderMask(CWorld& world, uint32_t unitId, uint32_t mask, bool set) {
  PostUnitCommand(world, command_code::kSetOrderMask12, unitId, mask, set);
}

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

void RunListedUnits(CWorld& world, Coblistbox& list, bool enabledRows, bool selectNext) {
  for (const uint32_t id : ListedUnitIds(world, list, enabledRows)) IssueHexCommand(world, id);
  AfterListedRows(list, enabledRows, selectNext);
}

void SetOrderMaskOfListedUnits(CWorld& world, Coblistbox& list, uint32_t mask, bool set, bool enabledRows,
                               bool selectNext) {
  for (const uint32_t id : ListedUnitIds(world, list, enabledRows)) PostOrderMask(world, id, mask, set);
  AfterListedRows(list, enabledRows, selectNext);
}

void IssueHexCommand(CWorld& world, uint32_t unitId) {
  PostOrderMask(world, unitId, order_word12::kRefit, false);
  PostOrderMask(world, unitId, order_word12::kFlag30, true);
  PostOrderMask(world, unitId, order_word12::kHold, true);
  PostUnitCommand(world, command_code::kAbsorbUnitStocks, unitId, 0, false);
}
