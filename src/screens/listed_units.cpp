#include "screens/listed_units.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "gui/ob_list_box.h"
#include "units/unit_selection_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

// A unit command of the local region: argument 1 the unit, arguments 2 and 3 its values.
void PostUnitValues(CWorld& world, uint32_t code, uint32_t unitId, int32_t a2, int32_t a3) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, code);
  command->rec.arg1 = static_cast<int32_t>(unitId);
  command->rec.arg2 = a2;
  command->rec.arg3 = a3;
  CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

void PostOrderMask(CWorld& world, uint32_t unitId, uint32_t mask, bool set) {
  PostUnitValues(world, command_code::kSetOrderMask12, unitId, static_cast<int32_t>(mask), set ? 1 : 0);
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
  PostUnitValues(world, command_code::kAbsorbUnitStocks, unitId, 0, 0);
}

namespace {

constexpr int32_t kStanceOrders[2][2] = {{46, 48}, {47, 49}};  // [alternative][branch other than 0]
constexpr uint32_t kWaitsForCarrier = 1u << 28;                // working-order word 11
constexpr uint32_t kHoldMask13 = 0x2000;                       // working-order word 13
constexpr uint32_t kBoarded = 0x10000000, kKeepOrders = 0x80000000, kLetGo = 0x4000000;

// What an order of a listed unit reads of it, taken under the units lock. The orders are posted after
// the lock is let go: posting takes the command queue's lock, which comes before the units lock.
struct ListedUnit {
  uint32_t id = 0;
  uint8_t owner = 0;
  uint8_t branch = 0;
  bool waitsForCarrier = false;
  uint32_t aboard = 0;  // the carrier it rides in (its stored identity), 0 for none
};

// Command 356 of the unit's owner: order `kind` to `hex`, the stance byte left to the unit (255).
void PostListedOrder(CWorld& world, const ListedUnit& unit, int32_t kind, uint32_t hex) {
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, command_code::kIssueMoveOrder, unit.owner);
  command->rec.arg0 = hex;
  command->rec.arg1 = static_cast<int32_t>(unit.id);
  command->rec.arg2 = kind;
  command->rec.arg3 = 0;
  command->rec.byte0 = 255;
  CGameCommand::Post(world, std::move(command), true);
}

// Each listed unit still in the world, read under the units lock, then handed to `order`.
template <typename Order>
void ForEachListedUnit(CWorld& world, const Coblistbox& list, bool enabledRows, Order&& order) {
  const std::vector<uint32_t> ids = ListedUnitIds(world, list, enabledRows);
  std::vector<ListedUnit> units;
  units.reserve(ids.size());
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    for (const uint32_t id : ids)
      if (const CUnitList* unit = world.FindUnitById(id))
        units.push_back({.id = unit->rec.id,
                         .owner = unit->rec.owner,
                         .branch = unit->rec.branch,
                         .waitsForCarrier =
                             (LoadOrderWord(unit->rec.workingOrders, order_word::kKinds) & kWaitsForCarrier) != 0,
                         .aboard = LoadUnitField(unit->rec.carrier)});
  }
  for (const ListedUnit& unit : units) order(unit);
}

}  // namespace

void OrderListedUnits(CWorld& world, Coblistbox& list, int32_t kind, uint32_t hex, bool enabledRows, bool selectNext) {
  ForEachListedUnit(world, list, enabledRows, [&](const ListedUnit& unit) { PostListedOrder(world, unit, kind, hex); });
  AfterListedRows(list, enabledRows, selectNext);
}

void OrderListedUnitsStance(CWorld& world, Coblistbox& list, bool alternative, bool enabledRows, bool selectNext) {
  ForEachListedUnit(world, list, enabledRows, [&](const ListedUnit& unit) {
    PostListedOrder(world, unit, kStanceOrders[alternative ? 1 : 0][unit.branch != 0 ? 1 : 0], 0);
  });
  AfterListedRows(list, enabledRows, selectNext);
}

// A unit waiting for a carrier while none is given has that wait cancelled (unless it is being
// assigned). A unit free of carriers, or aboard the one given, is assigned: the carrier becomes its
// second target, its hold mask follows `hold`, its queue byte is set (or counted up), the let-go bit
// is set only with neither a carrier nor a count, and it boards (or keeps its orders). Any other unit
// is let go of: its queue byte set (or counted up) and the let-go order bit raised.
void AssignListedUnitsToCarrier(CWorld& world, Coblistbox& list, bool enabledRows, const CarrierAssignment& how) {
  namespace code = command_code;
  uint32_t carrierId = 0, carrierIdentity = 0;
  if (how.carrier != nullptr) {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    carrierId = how.carrier->rec.id;
    carrierIdentity = how.carrier->rec.storedIdentity;
  }
  ForEachListedUnit(world, list, enabledRows, [&](const ListedUnit& unit) {
    const uint32_t id = unit.id;
    const auto queueByte = [&] {
      if (how.increment)
        PostUnitValues(world, code::kAddOrderByte43, id, 1, 0);
      else
        PostUnitValues(world, code::kSetOrderByte43, id, 255, 0);
    };
    if (unit.waitsForCarrier && how.carrier == nullptr) {
      if (!how.assign) PostUnitValues(world, code::kCancelOrders, id, 0, 0);
      return;
    }
    const bool free = unit.aboard == 0 || (how.carrier != nullptr && unit.aboard == carrierIdentity);
    if (free && how.assign) {
      if (how.carrier != nullptr)
        PostUnitValues(world, code::kSetSecondaryTargetUnit, id, static_cast<int32_t>(carrierId), 0);
      if (how.hold >= 0) PostUnitValues(world, code::kSetOrderMask13, id, kHoldMask13, how.hold);
      queueByte();
      PostUnitValues(world, code::kSetOrderMask12, id, static_cast<int32_t>(kLetGo),
                     !how.increment && how.carrier == nullptr ? 1 : 0);
      if (how.keepOrders)
        PostUnitValues(world, code::kAddOrderFlags, id, 0, static_cast<int32_t>(kKeepOrders));
      else
        PostUnitValues(world, code::kAddOrderFlags, id, static_cast<int32_t>(kBoarded), 0);
      return;
    }
    queueByte();
    PostUnitValues(world, code::kAddOrderFlags, id, static_cast<int32_t>(kLetGo), 0);
  });
}
