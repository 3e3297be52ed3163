// A computer player attacking the player's region, seen in the running program with real pointer
// and keyboard events on a real window: a new single-player game of the sample world played by
// Quarrow at the top difficulty, a day after Ishmerre's computer player declared war on it and
// aimed its attack at the player, is saved and loaded from the single-player lobby with the view on
// the land bridge between them; the speed bar runs the clock for days while the player
// does nothing; the quick save writes the game again. Ishmerre's orders come from its AI thread in
// the program, so the game the program saved has Quarrow's land taken by Ishmerre. Skipped where
// Xvfb, xdotool or xwd are missing.
#include <cstdio>
#include <vector>

#include "sample_war_save.h"
#include "saved_game_days.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "window_pictures.h"
#include "world/command_codes.h"
#include "world/region_ai_fields.h"
#include "world/region_record.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace computer_attack_seen_test {

using namespace sample_war_save;
using namespace window_pictures;

constexpr int kDays = 10;                                   // the days the clock runs in the window
constexpr char kSaveName[] = "Aattack";                     // the lobby's only saved game
constexpr uint8_t kTopDifficulty = 5;                       // "Very hard"
constexpr int kLandBridgeColumn = 41, kLandBridgeRow = 28;  // Quarrow's hex on the land bridge to Ishmerre
constexpr Area kMap{200, 100, 824, 600};                    // the map around the land bridge, under no panel

// The new game as the lobby starts it, one day into the war, saved into `saves` as kSaveName.
void SaveTheAttackBegun(CWorld& world, const fs::path& saves) {
  const ScopedGameFloatMode floatMode;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  const int player = world.FindRegionById(kQuarrow)->regionNumber;
  const int enemy = world.FindRegionById(kIshmerre)->regionNumber;
  world.sessionSettings.difficulty[0] = kTopDifficulty;
  ASSERT_GT(BeginSampleAsNewGame(world, player, region_status::kActiveHuman), 0u);
  WarClock war;
  war.Start(world);
  Post(world, enemy, command_code::kDeclareWar, player);
  ASSERT_EQ(war.clock->RunBatch(), ClockExit::kDone);
  ASSERT_TRUE(world.PlayerRegion(enemy)->confirmed.warSet.Has(player));
  AiAttackTarget(*world.PlayerRegion(enemy)).store(static_cast<uint8_t>(player));
  SaveAsPlayedBy(world, player, kLandBridgeColumn, kLandBridgeRow, saves, kSaveName);
}

TEST(ComputerAttackSeen, AComputerRegionAtWarWithThePlayerTakesItsLandInTheRunningProgram) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
  CWorld before;
  SaveTheAttackBegun(before, saves);
  if (HasFatalFailure()) return;
  const int player = before.FindRegionById(kQuarrow)->regionNumber;
  const int enemy = before.FindRegionById(kIshmerre)->regionNumber;
  std::vector<bool> players(before.map.CellCount());
  for (uint32_t cell = 0; cell < before.map.CellCount(); ++cell) players[cell] = before.map.Cell(cell)->owner == player;

  CWorld saved;
  saved_game_days::WatchedDays watched;
  saved_game_days::WatchSavedGameDays(program, out.path(), saves, kSaveName, kDays, "Fast", before, saved, watched);
  if (HasFatalFailure()) return;
  EXPECT_GT(DifferingPixels(watched.loaded, watched.last, kMap), 0) << "nothing moved on the map";

  // The game the program saved after the days: still at war, and hexes of the player's land are
  // Ishmerre's, taken by its units the program's AI sent.
  EXPECT_TRUE(saved.PlayerRegion(enemy)->confirmed.warSet.Has(player));
  int taken = 0;
  for (uint32_t cell = 0; cell < saved.map.CellCount(); ++cell)
    if (players[cell] && saved.map.Cell(cell)->owner == enemy) ++taken;
  std::printf("Ishmerre took %d hexes of the player's Quarrow in %d days\n", taken, kDays);
  EXPECT_GT(taken, 0);
}

}  // namespace computer_attack_seen_test
