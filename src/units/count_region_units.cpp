/*
 * Counts the units that share owner and hex with a reference unit by walking the whole unit list,
 * dropping units by their record first and then by four filters on their order words.
 */
#include "units/count_region_units.h"

#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

// Any filter other than kAnyUnit is read as a yes or no, so 2 asks for the same as 1.
bool Matches(int filter, bool value) { return filter == kAnyUnit || (filter != 0) == value; }

}  // namespace

int CountRegionUnits(CWorld& world, const CUnitList& reference, bool confirmed, int pending, int refit, int flag30,
                     int idle) {
  const uint8_t owner = reference.rec.owner;
  const uint32_t hex = reference.Position();
  int count = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if ((rec.flags & (unit_flags::kDead | unit_flags::kStructure)) != 0 || rec.typeNumber == 0) return true;
    if (confirmed && unit.IsHeldBack()) return true;
    if (rec.owner != owner || unit.Position() != hex) return true;
    const UnitOrders& orders = confirmed ? rec.confirmedOrders : rec.workingOrders;
    const uint32_t word12 = LoadOrderWord(orders, order_word::kMask);
    const uint32_t kinds = LoadOrderWord(orders, order_word::kKinds);
    // All four filters must agree. For `idle`, 1 needs both the target and movement kinds clear,
    // while a single bit of either is enough to match 0.
    if (!Matches(pending, (LoadOrderWord(orders, order_word::kDeployment) & order_word15::kUnderRepair) != 0) ||
        !Matches(refit, (word12 & order_word12::kRefit) != 0) ||
        !Matches(flag30, (word12 & order_word12::kFlag30) != 0) ||
        !Matches(idle, (kinds & (order_word11::kTargetKinds | order_word11::kMovementKinds)) == 0))
      return true;
    ++count;
    return true;
  });
  return count;
}
