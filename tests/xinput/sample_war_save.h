// Shared by the real-window tests that load a war of the sample world: the game made as a player
// of Brenmark makes it (its commands posted on the game clock), and saved where the program's
// lobby finds it, played by a region with the view on a hex.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/movement_world.h"
#include "support/sample_game.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/saved_game.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace sample_war_save {

constexpr uint16_t kBrenmark = 30, kSidrana = 40, kQuarrow = 60, kIshmerre = 70;
constexpr int kCairneColumn = 52, kCairneRow = 12;

// A command of `region` posted for the next tick; a move order goes to `hex` with no stance.
inline void Post(CWorld& world, int region, uint32_t code, int32_t arg1, uint32_t hex = 0) {
  auto command = CGameCommand::Init(world, code, region);
  command->rec.arg1 = arg1;
  if (code == command_code::kIssueMoveOrder) {
    command->rec.arg2 = static_cast<int32_t>(movement_world::kMoveOrder);
    command->rec.byte0 = 255;  // no stance
    command->rec.arg0 = hex;
  }
  ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
}

// The sample world's clock, run by calls.
struct WarClock {
  ManualClockMachine machine;
  std::unique_ptr<GameClock> clock;

  // The program's steps on `world`, unpaced, the day's accumulators begun.
  void Start(CWorld& world) {
    ClockSettings settings;
    settings.pacing = false;
    clock = std::make_unique<GameClock>(world, machine, settings, ProgramClockSteps());
    clock->ResetDailyAccumulators();
  }
};

// The sample loaded into `world` and its first batch run with Brenmark's war on Sidrana declared
// (its units allowed onto the ground of regions at war). The caller keeps the game's float mode.
inline void BeginBrenmarksWar(CWorld& world, WarClock& war) {
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  RebuildUnitSchedules(world);
  war.Start(world);
  const int attacker = world.FindRegionById(kBrenmark)->regionNumber;
  const int defender = world.FindRegionById(kSidrana)->regionNumber;
  Post(world, attacker, command_code::kSetPolicyFlag80, 1);  // units enter the ground of regions at war
  Post(world, attacker, command_code::kDeclareWar, defender);
  ASSERT_EQ(war.clock->RunBatch(), ClockExit::kDone);
}

// The game played by `region`, its view centred on (column, row), saved into `saves` as `name`.
inline void SaveAsPlayedBy(CWorld& world, int region, int column, int row, const std::filesystem::path& saves,
                           const char* name) {
  world.gameState.localSlot = region;
  world.localRegion = world.PlayerRegion(region);
  world.gameState.viewCentreColumn = column;
  world.gameState.viewCentreRow = row;
  world.gameState.viewCentreCell = *CentreCellIndex(world.map, column, row);
  std::filesystem::create_directories(saves);
  ASSERT_EQ(WriteSavedGame(world, name, saves.string() + "/"), kResultOk);
}

}  // namespace sample_war_save
