// A saved game keeps each unit's place in its schedule list and its entry's countdown: loaded into a
// fresh world, it takes the same turns at the same ticks as a twin that never saved, and the two
// worlds' digests agree. Units saved while they walk go on as the twin's units walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/saved_game_load.h"
#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "support/recording_unit_turns.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "units/unit_schedule_rebuild.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace unit_schedule_save_test {

// Turns that end with delays varied by unit and tick, so that the countdowns a save must keep differ.
class VariedTurns : public RecordingUnitTurns {
 public:
  VariedTurns() {
    during = [](CWorld& world, CUnitList& unit) -> UnitTurnEnd {
      return {true, static_cast<int32_t>((unit.rec.id * 7 + world.gameState.currentTick) % 97)};
    };
  }
};

// One minute tick of the unit scheduler, the clock advanced as the minute-tick loop advances it.
void Tick(CWorld& world, UnitTurns& turns) {
  CGameState& state = world.gameState;
  const int32_t left = 1440 - static_cast<int32_t>(state.currentTick % 1440);
  RunUnitTick(world, left, turns);
  ++state.currentTick;
}

TEST(UnitScheduleSave, ALoadedGameTakesItsTurnsAtTheTicksATwinThatNeverSavedTakesThem) {
  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  TempFolder saves;
  CWorld world, twin;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  ASSERT_EQ(LoadSampleGame(twin), kResultOk);
  ASSERT_GT(RebuildUnitSchedules(world), 0u);
  RebuildUnitSchedules(twin);
  VariedTurns worldTurns, twinTurns;
  for (int tick = 0; tick < 300; ++tick) {
    Tick(world, worldTurns);
    Tick(twin, twinTurns);
  }

  const std::string folder = saves.path().string() + "/";
  ASSERT_EQ(WriteSavedGame(world, "Midgame", folder), kResultOk);
  CWorld loaded;
  ASSERT_EQ(LoadSavedGame(loaded, "Midgame", folder), kResultOk);
  loaded.mapInfo = twin.mapInfo;  // the session holds it, not the save
  EXPECT_EQ(FileUnscheduledUnits(loaded), 0u) << "every unit comes back in its list";
  EXPECT_EQ(FirstDifference(BuildWorldDigest(twin), BuildWorldDigest(loaded)), "");

  VariedTurns loadedTurns;
  twinTurns.turns.clear();
  for (int tick = 0; tick < 300; ++tick) {
    Tick(loaded, loadedTurns);
    Tick(twin, twinTurns);
    ASSERT_EQ(loadedTurns.turns, twinTurns.turns) << "tick " << tick << " after the load";
    loadedTurns.turns.clear();
    twinTurns.turns.clear();
    if (tick % 60 == 59) {
      ASSERT_EQ(FirstDifference(BuildWorldDigest(twin), BuildWorldDigest(loaded)), "") << tick;
    }
  }
}

// Every unit of the sample game that can walk ordered to a hex a few columns and rows away.
void OrderWalkers(CWorld& world) {
  const int width = static_cast<int>(world.map.Width());
  const int height = static_cast<int>(world.map.Height());
  world.ForEachUnit([&](CUnitList& unit) {
    const bool onMap = (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
    if (unit.IsLive() && !unit.IsStructure() && onMap && unit.type != nullptr && unit.type->speed != 0) {
      const int column = std::clamp(HexColumn(unit.Position()) + static_cast<int>(unit.rec.id % 7) - 3, 0, width - 1);
      const int row = std::clamp(HexRow(unit.Position()) + static_cast<int>(unit.rec.id % 5) - 2, 0, height - 1);
      IssueMoveOrder(world, unit, true, movement_world::kMoveOrder, nullptr, 255, 0, PackHexPosition(column, row));
    }
    return true;
  });
}

// The units' routes whose segment is under way, by unit id: the steps planned and how far along.
std::map<uint32_t, std::pair<std::vector<uint8_t>, int32_t>> SegmentsUnderWay(CWorld& world) {
  std::map<uint32_t, std::pair<std::vector<uint8_t>, int32_t>> segments;
  world.ForEachUnit([&](CUnitList& unit) {
    const CUnitPath* path = unit.paths[0].get();
    if (path != nullptr && !path->Finished() && path->head.stepIndex > 0 && !path->steps.empty())
      segments[unit.rec.id] = {path->steps, path->head.stepIndex};
    return true;
  });
  return segments;
}

// Units saved while they walk, some half-way along a segment whose hexes could be walked by other
// routes as short: the loaded game holds the steps its twin that never saved goes on with, and the
// loaded game, a second load of the file and the twin walk on step for step alike.
TEST(UnitScheduleSave, AGameSavedWhileUnitsWalkGoesOnAsItsTwinThatNeverSaved) {
  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  const movement_world::ScopedMoveOrder orders;
  TempFolder saves;
  CWorld world, twin;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  ASSERT_EQ(LoadSampleGame(twin), kResultOk);
  RebuildUnitSchedules(world);
  RebuildUnitSchedules(twin);
  OrderWalkers(world);
  OrderWalkers(twin);
  ProgramUnitTurns turns;
  for (int tick = 0; tick < 2000; ++tick) {
    Tick(world, turns);
    Tick(twin, turns);
  }
  const auto underWay = SegmentsUnderWay(twin);
  ASSERT_FALSE(underWay.empty()) << "units are mid-segment at the save";
  const std::string folder = saves.path().string() + "/";
  ASSERT_EQ(WriteSavedGame(world, "Walking", folder), kResultOk);
  CWorld loaded, loadedAgain;
  ASSERT_EQ(LoadSavedGame(loaded, "Walking", folder), kResultOk);
  ASSERT_EQ(LoadSavedGame(loadedAgain, "Walking", folder), kResultOk);
  loaded.mapInfo = loadedAgain.mapInfo = twin.mapInfo;
  EXPECT_EQ(SegmentsUnderWay(loaded), underWay) << "the steps of every segment under way are kept";
  ASSERT_EQ(FirstDifference(BuildWorldDigest(twin), BuildWorldDigest(loaded)), "");
  std::map<uint32_t, uint32_t> startHex;
  loaded.ForEachUnit([&](CUnitList& unit) {
    startHex[unit.rec.id] = unit.Position();
    return true;
  });
  for (int tick = 0; tick < 6000; ++tick) {
    Tick(loaded, turns);
    Tick(loadedAgain, turns);
    Tick(twin, turns);
    if (tick % 120 == 119) {
      ASSERT_EQ(FirstDifference(BuildWorldDigest(twin), BuildWorldDigest(loaded)), "") << tick;
      ASSERT_EQ(FirstDifference(BuildWorldDigest(loaded), BuildWorldDigest(loadedAgain)), "") << tick;
    }
  }
  size_t moved = 0;
  loaded.ForEachUnit([&](CUnitList& unit) {
    moved += startHex.count(unit.rec.id) != 0 && startHex[unit.rec.id] != unit.Position();
    return true;
  });
  EXPECT_GT(moved, 0u) << "units walk on after the load";
}

// The digest covers the countdowns: two worlds alike but for one entry's delay differ.
TEST(UnitScheduleSave, TheDigestCoversTheCountdowns) {
  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  CWorld a, b;
  ASSERT_EQ(LoadSampleGame(a), kResultOk);
  ASSERT_EQ(LoadSampleGame(b), kResultOk);
  RebuildUnitSchedules(a);
  RebuildUnitSchedules(b);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(a), BuildWorldDigest(b)), "");
  CUnitList* unit = nullptr;
  b.ForEachUnit([&](CUnitList& each) {
    unit = each.scheduleEntry != nullptr ? &each : nullptr;
    return unit == nullptr;
  });
  ASSERT_NE(unit, nullptr);
  ScheduleCountdownOf(*unit)->delay = 5;
  EXPECT_NE(FirstDifference(BuildWorldDigest(a), BuildWorldDigest(b)).find("schedule countdown"), std::string::npos);
}

}  // namespace unit_schedule_save_test
