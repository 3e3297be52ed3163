// A player orders an attack with real pointer events on a real window (attack_order_road.sh): a
// saved game of the sample world in which Brenmark is at war with Sidrana and has landed the stack
// of Amberlee beside Sidrana's city of Cairne (made here: the war by commands on the game clock, the
// landing by hand, as the sea lies between the cities) is loaded from the single-player lobby; a
// click on the stack opens the unit popup and its row picks a unit; the orders popup makes Attack
// the next right click's order; a right click on Cairne, which holds more than one enemy, opens the
// target popup, whose enemy row gives the attack. The game quick-saved then has that unit alone
// ordered into Cairne against the enemy picked; after days on the clock, the one saved again has
// strength lost on one side or the other. Skipped where Xvfb, xdotool or xwd are missing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/saved_game_load.h"
#include "support/army_strength.h"
#include "support/manual_clock_machine.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_stay_rules.h"
#include "sample_war_save.h"
#include "window_pictures.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/saved_game.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace attack_order_road_test {

using namespace sample_war_save;
using namespace window_pictures;

constexpr int kAmberleeColumn = 43, kAmberleeRow = 12;
constexpr int kViewColumn = 48, kViewRow = 12;  // the view between the two cities
constexpr char kSaveName[] = "Aattack";         // first in the lobby's list of saved games
constexpr int kDays = 2;                        // the days the clock runs after the order

// Where a hex's centre shows in the first view (at the first zoom, 18 pixels a column and 22 a row,
// odd columns half a row lower).
int ScreenX(uint32_t hex) { return 18 * HexColumn(hex) - 208; }
int ScreenY(uint32_t hex) { return 22 * HexRow(hex) + 11 * (HexColumn(hex) & 1) - 25; }

// The live units of `region` standing on the hex, strength by id.
std::map<uint32_t, float> UnitsAt(CWorld& world, int region, uint32_t hex) {
  std::map<uint32_t, float> units;
  for (const auto& [id, strength] : ArmyOf(world, region))
    if (world.FindUnitById(id)->Position() == hex) units[id] = strength;
  return units;
}

// The first land hex beside the city where nothing stands: where Brenmark's force has landed.
uint32_t LandingBeside(CWorld& world, uint32_t city) {
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t hex = world.map.Neighbour(city, direction);
    const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
    if (!cell || IsWaterCell(world, *world.map.Cell(*cell))) continue;
    bool empty = true;
    world.ForEachUnitOnHex(*cell, [&](CUnitList&) { return empty = false; });
    if (empty) return hex;
  }
  return 0;
}

// The sample game a day into Brenmark's war on Sidrana, the stack of Amberlee landed beside Cairne
// (the sea lies between the two cities), no order given yet, played by Brenmark with the view
// between the two cities: saved into `saves` as kSaveName. The landing hex.
uint32_t SaveTheLandingMade(CWorld& world, const fs::path& saves) {
  const ScopedGameFloatMode floatMode;
  WarClock war;
  BeginBrenmarksWar(world, war);
  if (testing::Test::HasFatalFailure()) return 0;
  const int attacker = world.FindRegionById(kBrenmark)->regionNumber;
  const uint32_t landing = LandingBeside(world, PackHexPosition(kCairneColumn, kCairneRow));
  EXPECT_NE(landing, 0u);
  for (const auto& [id, strength] : UnitsAt(world, attacker, PackHexPosition(kAmberleeColumn, kAmberleeRow))) {
    CUnitList& unit = *world.FindUnitById(id);
    world.RemoveUnitFromHex(static_cast<uint32_t>(unit.chainCell), unit);
    unit.rec.column = static_cast<int16_t>(HexColumn(landing));
    unit.rec.row = static_cast<int16_t>(HexRow(landing));
    world.InsertUnitOnHex(*world.map.CellIndexOf(landing), unit);
  }
  SaveAsPlayedBy(world, attacker, kViewColumn, kViewRow, saves, kSaveName);
  return landing;
}

TEST(AttackOrderRoad, AnAttackAimedThroughTheTargetPopupIsGivenAndFought) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
  CWorld before;
  const uint32_t landing = SaveTheLandingMade(before, saves);
  if (HasFailure()) return;
  const int attacker = before.FindRegionById(kBrenmark)->regionNumber;
  const int defender = before.FindRegionById(kSidrana)->regionNumber;
  const uint32_t cairne = PackHexPosition(kCairneColumn, kCairneRow);
  const std::map<uint32_t, float> stack = UnitsAt(before, attacker, landing);
  const std::map<uint32_t, float> defenders = UnitsAt(before, defender, cairne);
  ASSERT_GE(stack.size(), 2u) << "the unit popup offers a choice";
  ASSERT_GE(defenders.size(), 2u) << "the target popup asks only where there is a choice";

  const int stackX = ScreenX(landing), stackY = ScreenY(landing);
  const int enemyX = ScreenX(cairne), enemyY = ScreenY(cairne);
  std::vector<std::string> arguments;
  for (int value : {stackX, stackY, enemyX, enemyY, kDays}) arguments.push_back(std::to_string(value));
  const ScriptRun run = RunUnderXvfb("attack_order_road.sh", program, out.path(), arguments, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  std::map<std::string, Picture> shots;
  for (const char* name : {"loaded", "popup", "picked", "orders", "before-order", "target", "ordered"}) {
    auto picture = ReadXwd(out.path() / (std::string(name) + ".xwd"));
    ASSERT_TRUE(picture) << name << "\n" << run.log;
    shots.emplace(name, std::move(*picture));
  }
  EXPECT_GT(SelectionRingPixels(shots.at("picked"), stackX, stackY), 20) << "the picked unit's hex shows no selection";
  // The orders popup (centred, 302, 146 to 722, 622) lists the orders the picked unit can take in
  // its first list (318, 230 to 706, 350): light words on the list's dark ground.
  EXPECT_GT(LightPixels(shots.at("orders"), {318, 230, 706, 350}), 300)
      << "the orders popup lists no order for the picked unit";
  const Area targetPopup{enemyX, enemyY, enemyX + 220, enemyY + 200};
  EXPECT_GT(DifferingPixels(shots.at("before-order"), shots.at("target"), targetPopup), 8000) << "no target popup";
  EXPECT_LT(DifferingPixels(shots.at("before-order"), shots.at("ordered"), targetPopup), 8000)
      << "the target popup stayed after the pick";

  // The game as the order left it: the unit picked, and it alone, has the attack on the enemy unit
  // picked in its orders.
  const auto load = [&](CWorld& world, const char* name, const fs::path& folder) {
    world.Reset();
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    return LoadSavedGame(world, name, folder.string() + "/");
  };
  CWorld ordered;
  ASSERT_EQ(load(ordered, "Aordered", out.path()), kResultOk);
  int attacking = 0;
  for (const auto& [id, strength] : stack) {
    const UnitOrders& orders = ordered.FindUnitById(id)->rec.workingOrders;
    const CUnitList* target = ordered.UnitByIdentity(orders.word[order_word::kTargetUnit]);
    if (target != nullptr && defenders.count(target->rec.id) != 0 && orders.word[order_word::kDestination] == cairne)
      ++attacking;
  }
  EXPECT_EQ(attacking, 1) << "the unit picked, alone, attacks the unit picked in Cairne";

  // The game the program saved after the days: the fight began.
  CWorld saved;
  ASSERT_EQ(load(saved, kSaveName, saves), kResultOk);
  ASSERT_GT(LoadCurrentTick(saved), LoadCurrentTick(ordered)) << "the save is the one written after the days";
  const std::map<uint32_t, float> stackAfter = Among(ArmyOf(saved, attacker), stack);
  const std::map<uint32_t, float> defendersAfter = Among(ArmyOf(saved, defender), defenders);
  EXPECT_TRUE(Total(stackAfter) < Total(stack) || Total(defendersAfter) < Total(defenders)) << "no fight began";
}

}  // namespace attack_order_road_test
