#include "units/unit_route_values.h"

#include "units/unit_numbers.h"
#include "world/hex_distance.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr int kRouteSetting = 1;                // order setting 1: how directly the unit goes
constexpr uint32_t kExpendableLevel = 16;       // pooled types go nearly straight
constexpr uint32_t kDoubledKind = 0x10000;      // order word 11: a kind that doubles the level
constexpr uint32_t kCautiousKinds = 0x2000006;  // order word 11: returning or under the computer
constexpr uint32_t kCautiousAbove = 3;          // a level above this is halved for those kinds
constexpr uint32_t kBreakOffValues = 2;         // both values of a unit breaking off
constexpr uint32_t kFuelMargin = 10;            // hexes of range kept beyond the way to the base

// By category (rows, 4 and above as 4) and order setting 1 (columns).
constexpr uint8_t kLevelByCategory[5][4] = {
    {2, 3, 8, 2}, {2, 3, 8, 2}, {2, 8, 12, 2}, {2, 8, 12, 2}, {0, 0, 0, 1},
};

}  // namespace

UnitRouteValues RouteValuesOf(const CWorld& world, const CUnitList& unit, const UnitType* type, int group) {
  const UnitRecord& rec = unit.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  const uint32_t kinds = LoadOrderWord(orders, w::kKinds);
  UnitRouteValues values;
  if (type != nullptr && (type->typeFlags & unit_type_flags::kPooled) != 0) {
    values.costLevel = kExpendableLevel;
  } else {
    const int category = rec.category < 4 ? rec.category : 4;
    values.costLevel = kLevelByCategory[category][OrderSetting(orders, kRouteSetting)];
  }
  if (group == kCirclingGroup) {
    values.mode = 0;
    values.costLevel *= 2;
  } else if ((kinds & kDoubledKind) != 0) {
    values.costLevel *= 2;
  }
  if ((rec.flags & unit_flags::kBreakOff) != 0) values.costLevel = values.mode = kBreakOffValues;
  if ((kinds & kCautiousKinds) != 0 && values.costLevel > kCautiousAbove) {
    values.costLevel /= 2;
    values.mode = 2;
  }
  // An aircraft short of fuel for the way home heads there directly.
  const uint32_t base = LoadOrderWord(orders, w::kBaseHex);
  if (group == kCirclingGroup && rec.branch == 1 && base != 0 &&
      static_cast<int64_t>(rec.rangeEstimate) <
          static_cast<int64_t>(HexStepDistance(world.map, unit.Position(), base)) + kFuelMargin)
    values.costLevel = kExpendableLevel;
  return values;
}
