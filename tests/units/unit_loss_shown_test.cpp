// What the local player is shown of a unit's loss: whether it sees the hex, the one call to the port
// for a unit lost where it cannot stay (the sound only where the hex is seen) and for a target
// destroyed in a fight (nothing at all where the hex is not seen).
#include "units/unit_loss_shown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "units/free_unit_turn.h"
#include "units/unit_fire.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace unit_loss_shown_test {

using namespace movement_world;

constexpr int kEnemy = 2;
constexpr int kOnlooker = 3;
constexpr uint8_t kLossSound = 9;
constexpr int kWall = 2;  // a terrain no group enters

// The movement world with the local player (region 1) at war with region 2 and the infantry type
// given a loss sound; `fog` turns fog of war on with an empty sight grid.
struct LossWorld {
  explicit LossWorld(bool fog) {
    Build(world);
    world.SetPort(&shell);
    world.terrainTypes.push_back(TerrainType{});
    world.unitTypes[kInfantry].bytes184[3] = kLossSound;
    world.PlayerRegion(1)->confirmed.warSet.Add(kEnemy);
    world.PlayerRegion(kEnemy)->confirmed.warSet.Add(1);
    if (fog) {
      world.sessionSettings.optionFlags = session_options::kFogOfWar;
      world.fogOfWarHexes.assign(world.map.CellCount(), 0);
    }
  }
  uint8_t& Sight(uint32_t hex) { return world.fogOfWarHexes[*world.map.CellIndexOf(hex)]; }
  // Walls in `hex` and its six neighbours (odd column 3): a unit there can neither stay nor step out.
  void WallIn(uint32_t hex) {
    const int column = HexColumn(hex), row = HexRow(hex);
    for (const uint32_t wall : {hex, Hex(column - 1, row), Hex(column, row - 1), Hex(column + 1, row),
                                Hex(column - 1, row + 1), Hex(column, row + 1), Hex(column + 1, row + 1)})
      world.map.CellAt(wall)->terrain = kWall;
  }
  // The local player becomes a third region looking on, and infantry can fire on the next hex.
  void LookOn() {
    auto onlooker = std::make_unique<CRegion>();
    onlooker->regionNumber = kOnlooker;
    world.playerSlots[kOnlooker] = world.SetRegionRecord(kOnlooker, std::move(onlooker));
    world.gameState.highestSlot = kOnlooker;
    world.localRegion = world.playerSlots[kOnlooker];
    world.gameState.mapScaleFactors[1] = 1.0f;
    UnitType& infantry = world.unitTypes[kInfantry];
    infantry.statWords[0] = 2;
    for (uint16_t& rating : infantry.defenceRatings) rating = 1;
    infantry.agedValues[0] = 150.0f;
  }
  CUnitList& Fighter(uint32_t id, int owner, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, id, owner, hex);
    unit.rec.attack = unit.rec.defence = 1.0f;
    return unit;
  }
  // With a third region looking on, the player's infantry on (2, 2) fires at the enemy's, of
  // `strength`, on (2, 3), the hexes lit as given; the shot must land.
  void Fight(float strength, uint8_t attackerSight, uint8_t targetSight) {
    LookOn();
    CUnitList& attacker = Fighter(0x01800001, 1, Hex(2, 2));
    CUnitList& target = Fighter(0x02800001, kEnemy, Hex(2, 3));
    target.rec.strength = target.rec.fullStrength = strength;
    target.rec.spotted.Add(1);  // the attacker sees it
    Sight(Hex(2, 2)) = attackerSight;
    Sight(Hex(2, 3)) = targetSight;
    RebuildUnitSchedules(world);
    ASSERT_EQ(FireAt(world, attacker, target), 1);
  }
  std::string Shown(uint32_t hex, int sound, int region, int other) const {
    return "ShowUnitLost(" + std::to_string(hex) + ", " + std::to_string(sound) + ", " + std::to_string(region) + ", " +
           std::to_string(other) + ")";
  }

  RecordingGameShellPort shell;
  CWorld world;
};

TEST(UnitLossShown, TheLocalPlayerSeesItsOwnUnitsHexesWithoutFogLitOrSharedHexesAndUnitsItSpots) {
  struct Case {
    const char* name;
    int owner;
    bool fog;
    uint8_t sight;
    bool hexOwnerShares;
    bool spotted;
    bool seen;
  };
  const Case cases[] = {
      {"its own unit under fog", 1, true, 0, false, false, true},
      {"an enemy without fog", kEnemy, false, 0, false, false, true},
      {"an enemy under fog, the hex dark", kEnemy, true, 0, false, false, false},
      {"an enemy under fog, the hex lit", kEnemy, true, 40, false, false, true},
      {"an enemy on the hex of a region sharing its sightings", kEnemy, true, 0, true, false, true},
      {"an enemy the player spots", kEnemy, true, 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LossWorld fresh(c.fog);
    CWorld& world = fresh.world;
    CUnitList& unit = AddInfantry(world, 0x02800001, c.owner, Hex(3, 2));
    if (c.fog) fresh.Sight(Hex(3, 2)) = c.sight;
    if (c.hexOwnerShares) {
      world.map.CellAt(Hex(3, 2))->owner = kEnemy;
      world.PlayerRegion(1)->confirmed.sharingSet30.Add(kEnemy);
    }
    if (c.spotted) unit.rec.spotted.Add(1);
    EXPECT_EQ(LocalPlayerSeesLoss(world, unit), c.seen);
  }
}

// The effect shows for every unit lost where it cannot stay; its sound only where the hex is seen.
TEST(UnitLossShown, AUnitLostWhereItCannotStayIsShownOnceAndHeardWhereItsHexIsSeen) {
  struct Case {
    const char* name;
    int owner;
    int sound;
  };
  const Case cases[] = {
      {"the local player's unit", 1, kLossSound},
      {"an enemy on a dark hex", kEnemy, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LossWorld fresh(true);
    fresh.WallIn(Hex(3, 2));
    CUnitList& unit = AddInfantry(fresh.world, 0x02800001, c.owner, Hex(3, 2));
    AddInfantry(fresh.world, 0x01800009, 1, Hex(7, 5));  // a unit that stays, and is shown nothing
    RebuildUnitSchedules(fresh.world);
    EXPECT_FALSE(RunFreeUnitTurn(fresh.world, unit, 1, false).has_value());
    EXPECT_EQ(fresh.shell.CallsOf("ShowUnitLost"),
              std::vector<std::string>{fresh.Shown(Hex(3, 2), c.sound, c.owner, 0)});
  }
}

// A target destroyed in a fight is shown with the attacker's region beside its own, and only where
// the local player (here a third region, looking on) sees its hex; a target that survives is shown
// no loss.
TEST(UnitLossShown, ADestroyedTargetIsShownOnlyWhereItsHexIsSeen) {
  struct Case {
    const char* name;
    uint8_t sight;
    float strength;
    bool shown;
  };
  const Case cases[] = {
      {"destroyed on a lit hex", 40, 1.0f, true},
      {"destroyed on a dark hex", 0, 1.0f, false},
      {"survives on a lit hex", 40, 50.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LossWorld fresh(true);
    fresh.Fight(c.strength, 0, c.sight);
    if (HasFatalFailure()) return;
    const std::vector<std::string> expected =
        c.shown ? std::vector<std::string>{fresh.Shown(Hex(2, 3), kLossSound, kEnemy, 1)} : std::vector<std::string>{};
    EXPECT_EQ(fresh.shell.CallsOf("ShowUnitLost"), expected);
  }
}

// A shot between two units is shown (the flash at the attacker, the burst at its target) when the
// onlooking local player sees either hex, and not at all when it sees neither.
TEST(UnitLossShown, AShotIsShownWhereTheLocalPlayerSeesEitherEnd) {
  struct Case {
    const char* name;
    uint8_t attackerSight, targetSight;
    bool shown;
  };
  const Case cases[] = {
      {"both hexes dark", 0, 0, false},
      {"the attacker's hex lit", 40, 0, true},
      {"the target's hex lit", 0, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LossWorld fresh(true);
    fresh.Fight(50.0f, c.attackerSight, c.targetSight);  // the target survives
    if (HasFatalFailure()) return;
    const std::string shot = "ShowShot(" + std::to_string(Hex(2, 2)) + ", " + std::to_string(Hex(2, 3)) + ")";
    EXPECT_EQ(fresh.shell.CallsOf("ShowShot"), c.shown ? std::vector<std::string>{shot} : std::vector<std::string>{});
  }
}

}  // namespace unit_loss_shown_test
