#include "screens/production_lists.h"

#include <algorithm>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "units/unit_shared_reads.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kProducts = 11;

}  // namespace

int32_t FillProductionList(CGameInterface& ui, Coblistbox& list, int32_t ownerFilter, int32_t secondFilter,
                           int32_t* totalCount, int32_t* activeCount) {
  CHap* const rows = ui.RowTemplate("PRO1_LB1");
  CWorld& world = ui.TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, 1);
  ui.productionCounts.fill(0);
  std::vector<CUnitList*> units;
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    if ((flags & unit_flags::kStructure) && !(flags & unit_flags::kDead) && unit_reads::TypeNumber(unit) != 0 &&
        unit_reads::Type(unit) != nullptr && unit_reads::Position(unit) != 0)
      units.push_back(&unit);
    return true;
  });
  for (CUnitList* unit : units) {
    if (ui.landListScope < 2 && secondFilter >= 0 && LoadUnitField(unit->rec.byte23) != secondFilter) continue;
    if (ui.landListScope < 1 && ownerFilter >= 0 && unit_reads::Owner(*unit) != ownerFilter) continue;
    const UnitType& type = *unit_reads::Type(*unit);
    if ((type.typeFlags2 & unit_type_flags2::kProducer) && type.production != nullptr) {
      for (int product = 0; product < kProducts; ++product)
        if ((*type.production)[static_cast<size_t>(product)] != 0.0f)
          ++ui.productionCounts[static_cast<size_t>(product)];
    }
    if (totalCount != nullptr) ++*totalCount;
    const bool onHold = (unit_reads::WorkingOrderWord(*unit, order_word::kDeployment) & order_word15::kReserve) != 0;
    if (activeCount != nullptr && !onHold) ++*activeCount;
  }
  for (int32_t product = 0; product < kProducts; ++product) fill.AddInOrder(0, BindingValue::Number(product), {});
  CHap* const templates[] = {rows};
  const int added = fill.Emit(templates, {});
  fill.Finish(nullptr, false);
  return added;
}
