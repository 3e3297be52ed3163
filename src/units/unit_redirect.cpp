/*
 * Turns a unit toward a new hex by clearing its old destination, writing the new one into the
 * confirmed block and restarting one of its two routes. The steps of the route are not searched
 * here, since Reset only stores its ends.
 */
#include "units/unit_redirect.h"

#include <memory>

#include "units/unit_order_setters.h"
#include "units/unit_speed.h"
#include "world/command_clock.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kRedirected = 0x40000;      // order word 11
constexpr uint32_t kKeepsReturnLeg = 0x10000;  // move flag: the return leg is wanted

}  // namespace

uint32_t RedirectToHex(CWorld& world, CUnitList& unit, uint32_t hex, bool useReturnPath, bool finishPaths) {
  UnitRecord& rec = unit.rec;
  ChangeToNoDestination(unit, true, finishPaths ? 1 : 0);
  UnitOrders& orders = rec.confirmedOrders;
  SetOrderBits(orders, w::kKinds, kRedirected);
  ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  rec.orderStamp = LoadCurrentTick(world);
  rec.waitCount = 0;
  WakeScheduledUnit(unit);
  if (!useReturnPath) ClearUnitFlags(rec.moveFlags, kKeepsReturnLeg);
  // Stored after the cancel above, which would otherwise act on the new destination.
  StoreOrderWord(orders, w::kDestination, hex);
  UpdateUnitSpeed(world, unit, IntensityFromSetting(orders.word[w::kSettings]));
  std::unique_ptr<CUnitPath>& slot = unit.paths[useReturnPath ? 1 : 0];
  if (!slot) slot = std::make_unique<CUnitPath>();
  slot->ReleaseSteps();
  const uint32_t waypoints[7] = {unit.Position(), hex, 0, 0, 0, 0, 0};
  const uint32_t goal = slot->Reset(hex, waypoints, false, false);
  // Comes last so that a working block that follows gets the finished order.
  RefreshWorkingOrders(world, unit);
  return goal;
}
