/*
 * Works out the daily cost of one finished link from map and economy scales gathered beforehand,
 * so one LinkScales can serve many calls.
 */
#include "regions/link_upkeep.h"

#include "units/unit_type_value.h"
#include "world/unit_type.h"

namespace {

constexpr float kWideDivisor = 100.0f;
constexpr float kNarrowDivisor = 40.0f;
constexpr uint32_t kTypeNoUpkeep = 0x60;  // flag word 2: city or garrison

}  // namespace

LinkScales LinkScalesOf(const CWorld& world) {
  // Without an economy the rate of 0 makes every upkeep 0.
  return {static_cast<float>(world.header.hexSize), world.header.scale,
          world.economy != nullptr ? world.economy->wmRelRate : 0.0f};
}

float LinkUpkeepPerDay(const CWorld& world, const LinkScales& scales, const UnitType& type, int regionNumber) {
  if ((type.typeFlags2 & kTypeNoUpkeep) != 0) return 0.0f;
  const bool anyCoverage = (type.typeFlags2 & unit_type_flags2::kAnyCoverage) != 0;
  const float divisor = anyCoverage ? kWideDivisor : kNarrowDivisor;
  const float perWork =
      type.baseValue == 0.0f ? 0.0f : UnitTypeValueAgainst(world, type, 0, 1.0f, regionNumber) / type.baseValue;
  const float span = anyCoverage && (type.typeFlags2 & unit_type_flags2::kCity) == 0 ? scales.hexSize : scales.mapScale;
  // A value per work of 8 over a span of 500, divided by 100 at rate 1, costs 40 a day.
  return perWork * span / divisor * scales.relRate;
}
