/*
 * Recounts each region's units by branch from nothing. The regions' four arrays are cleared first,
 * then a single walk over the units adds each one to its owner's counts, so the clearing has to be
 * finished before the walk begins.
 */
#include "regions/units_in_service_day.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

// Stays at 65535 instead of wrapping round to 0.
void CountOne(uint16_t& count) {
  if (count < UINT16_MAX) ++count;
}

}  // namespace

void CountUnitsInServiceForDay(CWorld& world) {
  for (int slot = 0; slot <= world.HighestSlot(); ++slot)
    if (CRegion* region = world.PlayerRegion(slot)) {
      std::fill(std::begin(region->dayUnitsInServiceFirst), std::end(region->dayUnitsInServiceFirst), uint16_t{0});
      std::fill(std::begin(region->dayUnitsInServiceSecond), std::end(region->dayUnitsInServiceSecond), uint16_t{0});
      std::fill(std::begin(region->dayUnitCountersA), std::end(region->dayUnitCountersA), 0);
      std::fill(std::begin(region->dayUnitCountersB), std::end(region->dayUnitCountersB), 0);
    }
  world.ForEachUnit([&](const CUnitList& unit) {
    // The owner may have no region, so the null test has to come before the array size and the
    // counts are reached through the pointer.
    CRegion* region = world.PlayerRegion(unit.rec.owner);
    const uint8_t branch = unit.rec.branch;
    // A held-back unit is this machine's own, made for an order not yet confirmed.
    if (!unit.IsLive() || unit.IsHeldBack() || region == nullptr || branch >= std::size(region->dayUnitsInServiceFirst))
      return true;
    const uint32_t deployment = LoadOrderWord(unit.rec.confirmedOrders, order_word::kDeployment);
    if ((deployment & order_word15::kUnderRepair) != 0) return true;
    // Structures are sorted out before the reserve bit is looked at, so that bit does not affect
    // them.
    if (unit.IsStructure()) {
      ++region->dayUnitCountersB[branch];
    } else if ((deployment & order_word15::kReserve) != 0) {
      CountOne(region->dayUnitsInServiceSecond[branch]);
    } else {
      CountOne(region->dayUnitsInServiceFirst[branch]);
      ++region->dayUnitCountersA[branch];
    }
    return true;
  });
}
