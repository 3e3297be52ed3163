// The speed rule: hexes per tick from the type's speed and the hex size, the slower rule of fast
// aircraft, the intensity with its caps, the move factor, and the range the stocks give.
#include "units/unit_speed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/region_factors.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace unit_speed_test {

constexpr float kOneOverTicksPerDay = 0.00069444446f;

TEST(UnitSpeed, SpeedMoveFactorAndRangeByTypeAndIntensity) {
  CWorld world;
  world.AllocateMap(30, 12, 0);
  world.header.hexSize = 20;
  world.header.scale = 4.0f;  // an area scale: no part of the speed
  const struct Case {
    const char* name;
    uint16_t speed;
    uint8_t group, category, branch;
    bool reduced;
    int percent;
    float expectSpeed;  // in units of the base speed
    float expectMoveFactor;
  } cases[] = {
      {"speed 100 at 100 percent", 100, 0, 0, 0, false, 100, 1.0f, 1.0f},
      {"200 percent, the cap", 100, 0, 0, 0, false, 250, 2.0f, 2.0f},
      {"a ship moves at 0.6 of its factor", 100, 0, 2, 2, false, 100, 1.0f, 0.6f},
      {"speed 2000, category 1: half, slowed by sqrt 0.5", 2000, 0, 1, 1, false, 100, 0.5f * std::sqrt(0.5f), 1.0f},
      {"group 13: a quarter, slowed", 2000, 13, 1, 1, false, 100, 0.25f * std::sqrt(0.5f), 1.0f},
      {"group 13 at reduced speed: at most half intensity", 100, 13, 1, 1, true, 200, 0.25f * 0.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitType type{};
    type.speed = c.speed;
    type.group = c.group;
    CUnitList unit;
    unit.type = &type;
    unit.rec.category = c.category;
    unit.rec.branch = c.branch;
    unit.rec.strength = 1.0f;
    unit.rec.flags = c.reduced ? unit_flags::kReducedSpeed : 0;
    UpdateUnitSpeed(world, unit, c.percent);
    const float base = static_cast<float>(c.speed) * 12.0f / 20.0f * kOneOverTicksPerDay * 22.0f;
    EXPECT_FLOAT_EQ(unit.rec.tickSpeed, base * c.expectSpeed);
    EXPECT_FLOAT_EQ(unit.rec.speedRatio, c.expectSpeed);
    EXPECT_FLOAT_EQ(unit.rec.moveFactor, c.expectMoveFactor);
    EXPECT_EQ(unit.rec.rangeEstimate, 30) << "no consumption: the larger map side";
  }
}

TEST(UnitSpeed, RangeFromTheStocksTruncated) {
  CWorld world;
  world.AllocateMap(30, 12, 0);
  world.header.hexSize = 20;
  UnitType type{};
  type.speed = 100;
  type.consumption = 2.0f;
  type.productNeed = 50.0f;  // an attached unit's stock per element
  CUnitList unit;
  unit.type = &type;
  unit.rec.strength = 4.0f;
  unit.rec.stocks[0] = 100.0f;
  unit.rec.stocks[2] = 10.0f;
  UpdateUnitSpeed(world, unit, 100);
  // (10 x 8 + 100) / (4 x 2) x (100 / 20) / 1 + 0.9 = 113.4
  EXPECT_EQ(unit.rec.rangeEstimate, 113);
  unit.rec.strength = 0.0f;
  EXPECT_EQ(EstimateRange(world, unit), 0) << "no strength, not attached";
  unit.rec.flags = unit_flags::kCarried;
  // 50 / (1 x 2) x 5 + 0.9 = 125.9
  EXPECT_EQ(EstimateRange(world, unit), 125) << "attached: the type's stock and a strength of 1";
  type.speed = 0;
  UpdateUnitSpeed(world, unit, 100);
  EXPECT_EQ(unit.rec.tickSpeed, 0.0f);
  EXPECT_EQ(unit.rec.moveFactor, 0.0f);
}

// The consumption the range rests on: the owner's factor for ground units, and for pooled types
// (expendables) a short nominal range that gains unless the session turns the gain off.
TEST(UnitSpeed, TheRangesConsumptionByOwnerFactorAndShortRangeGain) {
  struct Case {
    const char* name;
    uint8_t category;
    bool pooled;
    float nominalRange;
    bool noGain;
    int32_t range;
  };
  // Stocks 10 x 8 + 100 = 180, strength 4, consumption 2, speed 100 over a hex of 20: 113 unchanged.
  const Case cases[] = {
      {"ground unit: the owner's factor 2 doubles its consumption", 0, false, 0.0f, false, 57},
      {"category 1: no owner factor", 1, false, 0.0f, false, 113},
      {"pooled, range 500, g = 3: consumption / 2", 1, true, 500.0f, false, 225},
      {"pooled ground type: the gain, not the owner's factor", 0, true, 500.0f, false, 225},
      {"pooled, the session turns the gain off", 1, true, 500.0f, true, 113},
      {"pooled, a range of 1,000 or more gains nothing", 1, true, 1000.0f, false, 113},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    world.AllocateMap(30, 12, 0);
    world.header.hexSize = 20;
    world.gameState.mapScaleFactors[0] = 3.0f;
    world.regionFactors.Row(2)[kLandConsumptionFactor] = 2.0f;
    if (c.noGain) world.sessionSettings.optionFlags = session_options::kNoMisRangeMult;
    UnitType type{};
    type.speed = 100;
    type.consumption = 2.0f;
    type.serviceLife = c.nominalRange;
    if (c.pooled) type.typeFlags = unit_type_flags::kPooled;
    CUnitList unit;
    unit.type = &type;
    unit.rec.owner = 2;
    unit.rec.category = c.category;
    unit.rec.strength = 4.0f;
    unit.rec.stocks[0] = 100.0f;
    unit.rec.stocks[2] = 10.0f;
    EXPECT_EQ(EstimateRange(world, unit), c.range);
  }
}

}  // namespace unit_speed_test
