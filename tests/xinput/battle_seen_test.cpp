// A battle a player sees, with real pointer and keyboard events on a real window: a saved game of
// the sample world in which Brenmark has declared war on Sidrana and sent its army toward the border
// city of Cairne (made here as a player makes it: the commands on the game clock) is loaded from the
// single-player lobby; the speed bar runs the clock for days while the view rests on the city; the
// quick save writes the game again. The pictures show the armies moving at the city, and the game
// saved by the program after the days has both armies weakened and defenders gone: the fight ran in
// the real program. Skipped where Xvfb, xdotool or xwd are missing.
#include <cstdlib>
#include <map>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/army_strength.h"
#include "support/manual_clock_machine.h"
#include "support/movement_world.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "units/unit_schedule_rebuild.h"
#include "sample_war_save.h"
#include "saved_game_days.h"
#include "window_pictures.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/saved_game.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace battle_seen_test {

using namespace sample_war_save;
using namespace window_pictures;

constexpr int kDays = 16;                 // the days the clock runs in the window
constexpr char kSaveName[] = "Abattle";   // first in the lobby's list of saved games
constexpr Area kDate{820, 8, 974, 24};    // the frame's date
constexpr Area kMap{200, 100, 824, 600};  // the map around the city, under no panel

// The sample game one day into Brenmark's war on Sidrana, its land army ordered into Cairne, played
// by Brenmark with the view on the city: saved into `saves` as kSaveName.
void SaveTheWarBegun(CWorld& world, const fs::path& saves) {
  const ScopedGameFloatMode floatMode;
  const movement_world::ScopedMoveOrder moves;
  WarClock war;
  BeginBrenmarksWar(world, war);
  if (testing::Test::HasFatalFailure()) return;
  const int attacker = world.FindRegionById(kBrenmark)->regionNumber;
  for (const auto& [id, strength] : ArmyOf(world, attacker))
    if (world.FindUnitById(id)->rec.category == 0)
      Post(world, attacker, command_code::kIssueMoveOrder, static_cast<int32_t>(id),
           PackHexPosition(kCairneColumn, kCairneRow));
  ASSERT_EQ(war.clock->RunBatch(), ClockExit::kDone);
  SaveAsPlayedBy(world, attacker, kCairneColumn, kCairneRow, saves, kSaveName);
}

TEST(BattleSeen, AnArmySentIntoAnEnemyCityFightsItsDefendersInTheRunningProgram) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
  CWorld before;
  SaveTheWarBegun(before, saves);
  if (HasFatalFailure()) return;
  const int attacker = before.FindRegionById(kBrenmark)->regionNumber;
  const int defender = before.FindRegionById(kSidrana)->regionNumber;
  const std::map<uint32_t, float> attackers = ArmyOf(before, attacker);
  const std::map<uint32_t, float> defenders = ArmyOf(before, defender);

  CWorld saved;
  saved_game_days::WatchedDays watched;
  saved_game_days::WatchSavedGameDays(program, out.path(), saves, kSaveName, kDays, "Fastest", before, saved, watched);
  if (HasFatalFailure()) return;

  // The window showed the days pass over the city, and the armies on the map moved meanwhile.
  EXPECT_GT(DifferingPixels(watched.loaded, watched.last, kDate), 0) << "the date stood still";
  EXPECT_GT(DifferingPixels(watched.loaded, watched.last, kMap), 0) << "nothing moved on the map";

  // The game the program saved after the days: both armies lost strength and defenders were
  // destroyed, as the same war does on the lockstep harness.
  const std::map<uint32_t, float> attackersAfter = Among(ArmyOf(saved, attacker), attackers);
  const std::map<uint32_t, float> defendersAfter = Among(ArmyOf(saved, defender), defenders);
  EXPECT_LT(Total(attackersAfter), Total(attackers));
  EXPECT_LT(Total(defendersAfter), Total(defenders));
  EXPECT_LT(defendersAfter.size(), defenders.size()) << "no defender was destroyed";
}

// The saved game of the network battle (tests/xinput/multiplayer_battle.sh), written into the folder
// its environment names: it runs only for that script.
TEST(BattleSave, TheWarBegunForTheNetworkGame) {
  const char* folder = std::getenv("VT_BATTLE_SAVE_FOLDER");
  if (folder == nullptr) GTEST_SKIP() << "runs only for the script that plays the save over the network";
  CWorld world;
  SaveTheWarBegun(world, folder);
}

}  // namespace battle_seen_test
