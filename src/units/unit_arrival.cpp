#include "units/unit_arrival.h"

#include "units/unit_landing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_steering.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kByComputer = 0x2000000;  // order word 11: an order the computer player gave
constexpr uint32_t kOrderDone = 0x80000000u;
constexpr int kAirGroup = 12;

}  // namespace

void SettleArrival(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  CUnitPath* path = unit.paths[0].get();
  CUnitPath* back = unit.paths[1].get();
  const bool returning = back != nullptr && (back->head.flags & path_flags::kReset) != 0;
  const bool finished = path == nullptr || path->Finished();
  bool arrived = false;
  if (!finished) {
    if ((orders.word[w::kKinds] & order_word11::kPatrol) == 0 && !returning) {
      // The route still has steps; it ends here, and the arrival completes at the next turn.
      path->MarkFinished();
    } else {
      const uint32_t hex = unit.Position();
      const bool force = !returning && hex != path->head.start && hex != path->head.goal;
      rec.lastDirection = static_cast<uint8_t>(path->Replan(world, world.routeSearch, turn.Rules(), hex, force));
      StoreOrderWord(orders, w::kDestination, PathEnd(*path));
    }
  } else {
    // An aircraft arrives by landing, except one that flies from a site it holds.
    arrived = rec.branch != 1 || (turn.group == kAirGroup && !turn.siteFree);
  }
  if (returning) {
    back->MarkFinished();
    back->head.flags &= ~path_flags::kReset;
    if ((rec.flags & motion_flags::kFatigued) != 0) SetOrderBits(orders, w::kMask, motion_flags::kArrived);
  }
  LandOrTieUp(turn, arrived);
  SettleBasedUnit(turn, arrived);
  MarkCrowdedHex(turn);
  if (!arrived) {
    RefreshWorkingOrders(world, unit);
    return;
  }
  const uint32_t subState = orders.word[w::kMask] & order_word12::kSubState;
  ChangeToNoDestination(unit, true, 1);
  SetOrderBits(orders, w::kMask, subState);
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (owner != nullptr && owner->status != region_status::kActiveHuman && (orders.word[w::kKinds] & kByComputer) != 0)
    SetOrderBits(orders, w::kKinds, kOrderDone);
  RefreshWorkingOrders(world, unit);
}
