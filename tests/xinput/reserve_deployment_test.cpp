// A unit placed from the reserve with real pointer events on a real window
// (reserve_deployment.sh): a saved game of the sample world in which Brenmark's newly built line
// infantry waits in the reserve at its city of Vaskel (made here as a player makes it: bought by
// command and built by the ends of the days) is loaded from the single-player lobby; the reserve
// lists the unit, its row is picked and Deploy asks for it; the clock runs a day, and the reserve
// is empty again while the unit stands on its city's hex. The game the program quick-saves has the
// unit out of the reserve, on the hex's chain. Skipped where Xvfb, xdotool or xwd are missing.
#include <bit>
#include <map>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/saved_game_load.h"
#include "support/manual_clock_machine.h"
#include "support/sample_depots.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "units/unit_schedule_rebuild.h"
#include "window_pictures.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/saved_game.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace reserve_deployment_test {

using namespace window_pictures;

constexpr uint16_t kBrenmark = 30;
constexpr int32_t kLineInfantry = 10;
constexpr float kStrength = 100.0f;
constexpr int kMostBuildingDays = 25;
constexpr char kSaveName[] = "Areserve";  // first in the lobby's list of saved games
// The reserve popup's list (420 by 380, centred). The city's stack already shows as many bars as its
// bar screen holds at the first view's zoom, so the unit deployed there is seen in the saved game.
constexpr Area kReserveList{318, 203, 706, 403};

struct Reserved {
  uint32_t id = 0;
  uint32_t hex = 0;
};

// The sample game with Brenmark's line infantry bought at one of its cities and built, waiting in
// the reserve, played by Brenmark: saved into `saves` as kSaveName.
Reserved SaveTheUnitInReserve(CWorld& world, const fs::path& saves) {
  const ScopedGameFloatMode floatMode;
  Reserved reserved;
  EXPECT_EQ(LoadSampleGame(world), kResultOk);
  RebuildUnitSchedules(world);
  ClockSettings settings;
  settings.pacing = false;
  ManualClockMachine machine;
  GameClock clock(world, machine, settings, ProgramClockSteps());
  clock.ResetDailyAccumulators();
  const int buyer = world.FindRegionById(kBrenmark)->regionNumber;
  reserved.hex = sample_depots::ReadyGroundBase(world, buyer);
  EXPECT_NE(reserved.hex, 0u);
  CRegion& region = *world.PlayerRegion(buyer);
  for (int p = 0; p < 3; ++p) region.productRows[p].word[product_row::kStock] = 1e6f;
  auto command = CGameCommand::Init(world, command_code::kCreateUnit, buyer);
  command->rec.arg0 = reserved.hex;
  command->rec.arg1 = kLineInfantry;
  command->rec.arg2 = std::bit_cast<int32_t>(kStrength);
  EXPECT_TRUE(CGameCommand::Post(world, std::move(command), true));
  EXPECT_EQ(clock.RunBatch(), ClockExit::kDone);
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == buyer && unit.rec.typeNumber == kLineInfantry && unit.Position() == reserved.hex &&
        (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kUnderRepair) != 0)
      reserved.id = unit.rec.id;
    return reserved.id == 0;
  });
  EXPECT_NE(reserved.id, 0u) << "the unit was never bought";
  if (reserved.id == 0) return reserved;
  const CUnitList* unit = world.FindUnitById(reserved.id);
  for (int day = 0; day < kMostBuildingDays &&
                    (unit->rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kUnderRepair) != 0;
       ++day)
    EXPECT_EQ(clock.RunBatch(), ClockExit::kDone);
  EXPECT_EQ(unit->rec.confirmedOrders.word[order_word::kDeployment], order_word15::kReserve)
      << "finished, in the reserve";
  EXPECT_LT(unit->chainCell, 0) << "not on the map yet";
  world.gameState.localSlot = buyer;
  world.localRegion = world.PlayerRegion(buyer);
  fs::create_directories(saves);
  EXPECT_EQ(WriteSavedGame(world, kSaveName, saves.string() + "/"), kResultOk);
  return reserved;
}

TEST(ReserveDeployment, AUnitPickedInTheReserveIsDeployedOntoItsHex) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
  CWorld before;
  const Reserved reserved = SaveTheUnitInReserve(before, saves);
  if (HasFailure()) return;

  const ScriptRun run = RunUnderXvfb("reserve_deployment.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  std::map<std::string, Picture> shots;
  for (const char* name : {"loaded", "reserve", "picked", "ran", "reserve-after"}) {
    auto picture = ReadXwd(out.path() / (std::string(name) + ".xwd"));
    ASSERT_TRUE(picture) << name << "\n" << run.log;
    shots.emplace(name, std::move(*picture));
  }
  EXPECT_GT(DifferingPixels(shots.at("reserve"), shots.at("picked"), kReserveList), 0) << "the row never showed picked";
  EXPECT_GT(DifferingPixels(shots.at("reserve"), shots.at("reserve-after"), kReserveList), 0)
      << "the reserve still lists the unit";

  CWorld saved;
  saved.Reset();
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    ASSERT_EQ(LoadSavedGame(saved, kSaveName, saves.string() + "/"), kResultOk);
  }
  ASSERT_GT(LoadCurrentTick(saved), LoadCurrentTick(before)) << "the save is the one the program wrote";
  const CUnitList* unit = saved.FindUnitById(reserved.id);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve, 0u)
      << "still in the reserve";
  EXPECT_EQ(unit->Position(), reserved.hex);
  EXPECT_EQ(unit->chainCell, static_cast<int64_t>(*saved.map.CellIndexOf(reserved.hex))) << "on its hex";
}

}  // namespace reserve_deployment_test
