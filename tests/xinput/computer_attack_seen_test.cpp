// A computer player attacking the player's region, seen in the running program with real pointer
// and keyboard events on a real window: a new single-player game of the sample world played by
// Quarrow at the top difficulty, a day after Ishmerre's computer player declared war on it and
// aimed its attack at the player, is saved and loaded from the single-player lobby with the view on
// the border hex nearest Ishmerre's army; the speed bar runs the clock for days while the player
// does nothing; the quick save writes the game again. Ishmerre's orders come from its AI thread in
// the program, so the game the program saved has Quarrow's land taken by Ishmerre. Skipped where
// Xvfb, xdotool or xwd are missing.
#include <cstdio>
#include <map>
#include <vector>

#include "sample_war_save.h"
#include "saved_game_days.h"
#include "sim/first_day.h"
#include "sim/session_setup.h"
#include "sim/session_start.h"
#include "support/army_strength.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "units/unit_schedule_rebuild.h"
#include "window_pictures.h"
#include "world/command_codes.h"
#include "world/region_ai_fields.h"
#include "world/region_record.h"
#include "world/saved_game.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace computer_attack_seen_test {

using namespace sample_war_save;
using namespace window_pictures;

constexpr int kDays = 10;                 // the days the clock runs in the window
constexpr char kSaveName[] = "Aattack";   // the lobby's only saved game
constexpr uint8_t kTopDifficulty = 5;     // "Very hard"
constexpr Area kMap{200, 100, 824, 600};  // the map around the border hex, under no panel

int SlotOf(CWorld& world, const char* name) {
  for (int slot = 1; slot <= world.HighestSlot(); ++slot)
    if (world.PlayerRegion(slot) != nullptr && world.PlayerRegion(slot)->name == name) return slot;
  return 0;
}

// The hex of `player` next to `enemy`'s land nearest the middle of `enemy`'s army.
uint32_t BorderHexFacingTheArmy(CWorld& world, int player, int enemy) {
  const HexMap& map = world.map;
  double sumColumn = 0, sumRow = 0;
  const std::map<uint32_t, float> army = ArmyOf(world, enemy);
  for (const auto& [id, strength] : army) {
    const uint32_t position = world.FindUnitById(id)->Position();
    sumColumn += HexColumn(position);
    sumRow += HexRow(position);
  }
  const double count = army.empty() ? 1.0 : static_cast<double>(army.size());
  uint32_t best = kNoPosition;
  double bestDistance = 0;
  for (uint32_t cell = 0; cell < map.CellCount(); ++cell) {
    if (map.Cell(cell)->owner != player) continue;
    const int column = static_cast<int>(cell % map.Width()), row = static_cast<int>(cell / map.Width());
    const uint32_t position = PackHexPosition(column, row);
    bool facing = false;
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const HexCell* next = map.CellAt(map.Neighbour(position, direction));
      facing = facing || (next != nullptr && next->owner == enemy);
    }
    const double dc = column - sumColumn / count, dr = row - sumRow / count;
    if (facing && (best == kNoPosition || dc * dc + dr * dr < bestDistance)) {
      best = position;
      bestDistance = dc * dc + dr * dr;
    }
  }
  return best;
}

// The new game as the lobby starts it, one day into the war, saved into `saves` as kSaveName.
void SaveTheAttackBegun(CWorld& world, const fs::path& saves) {
  const ScopedGameFloatMode floatMode;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  const int player = SlotOf(world, "Quarrow"), enemy = SlotOf(world, "Ishmerre");
  ASSERT_TRUE(player != 0 && enemy != 0);
  world.gameState.localSlot = player;
  world.localRegion = world.PlayerRegion(player);
  world.localRegion->status = region_status::kActiveHuman;
  ASSERT_GT(RebuildUnitSchedules(world), 0u);
  world.sessionSettings.tickWindow = kDefaultTickWindow;
  world.sessionSettings.difficulty[0] = kTopDifficulty;
  ApplySessionSettingsToGameState(world);
  ApplyFreshWorldSetUp(world);
  RunFirstDay(world);
  WarClock war;
  ClockSettings settings;
  settings.pacing = false;
  war.clock = std::make_unique<GameClock>(world, war.machine, settings, ProgramClockSteps());
  Post(world, enemy, command_code::kDeclareWar, player);
  ASSERT_EQ(war.clock->RunBatch(), ClockExit::kDone);
  ASSERT_TRUE(world.PlayerRegion(enemy)->confirmed.warSet.Has(player));
  AiAttackTarget(*world.PlayerRegion(enemy)).store(static_cast<uint8_t>(player));
  const uint32_t border = BorderHexFacingTheArmy(world, player, enemy);
  ASSERT_NE(border, kNoPosition);
  SaveAsPlayedBy(world, player, HexColumn(border), HexRow(border), saves, kSaveName);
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
  const int player = SlotOf(before, "Quarrow"), enemy = SlotOf(before, "Ishmerre");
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
