// The lists of the order types the player can give: to the selected units, or on a hex.
#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "units/order_type_rules.h"
#include "world/order_definition.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace {

// Masks tested against an order's flagsA: mode 1 picks 0x2, every other mode 0x1.
constexpr uint32_t kAvailableInMode[] = {0x1, 0x2};

const std::string& ShownName(const OrderDefinition& order) {
  return order.displayText.empty() ? order.name : order.displayText;
}

// One text row per kept order type, in table order; the common order's row when the fill chose none.
template <typename Keep>
int32_t FillOrders(Coblistbox& list, int32_t commonOrder, Keep&& keep) {
  const std::vector<OrderDefinition>& orders = SimTables().orders;
  ListFill fill(list, 1);
  int32_t rows = 0;
  for (size_t index = 0; index < orders.size(); ++index) {
    const OrderDefinition& order = orders[index];
    // Skipped entries still advance the index, so a row's value stays its position in the order
    // table: with entry 1 unnamed, the rows can carry 0, 2, 3.
    if (!IsNamedOrder(order) || !keep(order)) continue;
    fill.AddInOrder(0, BindingValue::Number(static_cast<int32_t>(index)), ShownName(order));
    ++rows;
  }
  ListFill::RowOptions options;
  options.textRows = true;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  // Zero or less means no common order, so order 0 is never preselected here; a common order that
  // was filtered out matches no row and nothing is selected.
  if (list.currentRow != nullptr || commonOrder <= 0) return rows;
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    if (row->BoundValue() == BindingValue::Number(commonOrder)) {
      list.SelectRow(row, false, false, true);
      break;
    }
  return rows;
}

}  // namespace

int32_t CGameInterface::FillOrderTypeList(Coblistbox& list, int mode) {
  CWorld& world = TheWorld();
  // Held until the fill returns, because the filter below reads the units through the pointers
  // gathered here.
  const CWorld::UnitReadHold unitReaders(world);
  std::vector<const CUnitList*> units;
  // Ids without a unit are dropped; with none left, the filter rejects every order and no order
  // rows are added.
  for (const uint32_t id : unitSelection.Selection())
    if (const CUnitList* unit = world.FindUnitById(id)) units.push_back(unit);
  const uint32_t available = kAvailableInMode[mode == 1 ? 1 : 0];
  return FillOrders(list, unitSelection.orders.commonOrderType, [&](const OrderDefinition& order) {
    if (!(order.flagsA & available)) return false;
    for (const CUnitList* unit : units)
      if (UnitMeetsOrderRequirements(world, order, *unit)) return true;
    return false;
  });
}

int32_t CGameInterface::FillHexOrderTypeList(Coblistbox& list, std::optional<uint32_t> cell) {
  CWorld& world = TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  // The optional cell is passed on as it is, so HexOrderAllowed also decides when there is none.
  return FillOrders(list, unitSelection.orders.commonOrderType,
                    [&](const OrderDefinition& order) { return HexOrderAllowed(world, order, cell); });
}
