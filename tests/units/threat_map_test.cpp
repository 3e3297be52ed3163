// The reach of a unit's weapons painted into the local sight grid: the local player's units and
// those of regions sharing their sightings with it paint, others only rearm their threat clocks;
// the free turn repaints when the clock has run out.
#include "units/threat_map.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "world/cell_position.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace threat_map_test {

using namespace movement_world;

// Region 1 is the local player; the infantry is an artillery with a ground range of 350 (4 hexes + 1
// on a map of 100 per hex) and a rating of 120 against ground units.
struct ThreatWorld {
  ThreatWorld() {
    Build(world);
    world.header.hexSize = 100;
    world.sessionSettings.optionFlags = session_options::kFogOfWar | session_options::kNoRangeMult;
    world.fogOfWarHexes.assign(world.map.CellCount(), 0);
    world.unitTypes[kInfantry].agedValues[0] = 350.0f;
    world.unitTypes[kInfantry].statWords[0] = 120;
  }
  CUnitList& Gun(int owner, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, static_cast<uint32_t>(owner) << 24 | 0x800001, owner, hex);
    unit.rec.typeClass = 4;
    return unit;
  }
  const ScopedMoveOrder orders;
  CWorld world;
};

TEST(ThreatMap, TheLocalPlayersAndItsSightPartnersGunsPaintTheirReach) {
  struct Case {
    const char* name;
    int owner;
    bool partner;  // region 1 shares region 2's sightings
    bool painted;
  };
  const Case cases[] = {
      {"the local player's own", 1, false, true},
      {"a foreign region's", 2, false, false},
      {"a sight partner's", 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThreatWorld t;
    if (c.partner) t.world.PlayerRegion(1)->confirmed.sharingSet30.Add(2);
    const uint32_t centre = Hex(4, 4);
    CUnitList& gun = t.Gun(c.owner, centre);
    PaintThreatMap(t.world, gun);
    EXPECT_EQ(gun.rec.threatCountdown, 6 * 720) << "class 4 repaints every three days, painted or not";
    // Radius 6, power 120: 120 at the hex falling by 20 a hex; 20 at distance 5, nothing at 6.
    for (uint32_t cell = 0; cell < t.world.map.CellCount(); ++cell) {
      const uint32_t distance = HexStepDistance(t.world.map, centre, CellPosition(t.world.map, cell));
      const int level = c.painted && distance < 6 ? 120 - 20 * static_cast<int>(distance) : 0;
      EXPECT_EQ(t.world.fogOfWarHexes[cell], level) << "distance " << distance;
    }
  }
}

TEST(ThreatMap, NothingIsPaintedWithoutFogOrForAnAircraftAtRest) {
  ThreatWorld t;
  CUnitList& gun = t.Gun(1, Hex(4, 4));
  gun.rec.category = 1;  // an aircraft on the ground
  PaintThreatMap(t.world, gun);
  EXPECT_NE(gun.rec.threatCountdown, 0);
  t.world.sessionSettings.optionFlags &= ~session_options::kFogOfWar;
  gun.rec.category = 0;
  gun.rec.threatCountdown = 0;
  PaintThreatMap(t.world, gun);
  EXPECT_EQ(gun.rec.threatCountdown, 0);
  for (const uint8_t level : t.world.fogOfWarHexes) EXPECT_EQ(level, 0);
}

// The free turn's wrap-up repaints a gun whose threat clock ran out, and the clock wakes it again.
TEST(ThreatMap, TheFreeTurnRepaintsWhenTheThreatClockRunsOut) {
  ThreatWorld t;
  CUnitList& gun = t.Gun(1, Hex(4, 4));
  RebuildUnitSchedules(t.world);
  ProgramUnitTurns turns;
  RunUnitTicks(t.world, turns, 1);
  EXPECT_EQ(gun.rec.threatCountdown, 6 * 720);
  EXPECT_EQ(t.world.fogOfWarHexes[*t.world.map.CellIndexOf(Hex(4, 4))], 120);
}

}  // namespace threat_map_test
