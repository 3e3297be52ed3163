// A research picked and a unit bought with real pointer events on a real window, and the game saved
// and loaded again from the game-file popup: the save the popup wrote holds, for the player's
// region, a technology in research and a unit that the sample game did not have at its start; the
// research page lists the research after the pick; the program ends with exit status 0. Skipped
// where Xvfb, xdotool or xwd are missing.
#include <map>
#include <optional>
#include <string>

#include "sim/saved_game_load.h"
#include "support/sample_game.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "window_pictures.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/world.h"

namespace research_and_purchase_test {

using namespace window_pictures;

constexpr Area kPage{8, 116, 352, 700};  // the page under the department's tabs

// The number of live units of each type that region `owner` has.
std::map<int, int> UnitsByType(CWorld& world, int owner) {
  std::map<int, int> counts;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && unit.rec.owner == owner) ++counts[static_cast<int>(unit.rec.typeNumber)];
    return true;
  });
  return counts;
}

// The technologies that `region` has an entry for in its research.
int TechnologiesInResearch(CWorld& world, CRegion& region) {
  int entries = 0;
  for (size_t t = 1; t < world.techs.size(); ++t)
    if (region.FindItemEntry(world, true, static_cast<int>(t), item_kind::kTechnology) != nullptr) ++entries;
  return entries;
}

TEST(ResearchAndPurchase, ATechnologyPickedAndAUnitBoughtAreInTheGameSavedFromThePopup) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("research_and_purchase.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto before = ReadXwd(out.path() / "research.xwd");
  const auto after = ReadXwd(out.path() / "research-after.xwd");
  ASSERT_TRUE(before && after && ReadXwd(out.path() / "loaded.xwd")) << run.log;
  EXPECT_GT(DifferingPixels(*before, *after, kPage), 200) << "the research page lists nothing new";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << TempFolder::Read(out.path() / "program.log");

  CWorld saved;
  saved.Reset();
  CWorld start;
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
    ASSERT_EQ(LoadSavedGame(saved, "Clicks", saves.string() + "/"), kResultOk);
    ASSERT_GE(LoadSampleGame(start), 0);
  }
  ASSERT_NE(saved.localRegion, nullptr);
  const int number = saved.localRegion->regionNumber;
  CRegion* atStart = start.PlayerRegion(number);
  ASSERT_NE(atStart, nullptr);
  EXPECT_GT(TechnologiesInResearch(saved, *saved.localRegion), TechnologiesInResearch(start, *atStart));

  // A region's number is its player slot, which its units name as their owner.
  const std::map<int, int> now = UnitsByType(saved, number);
  const std::map<int, int> then = UnitsByType(start, number);
  bool more = false;
  for (const auto& [type, count] : now) more = more || count > (then.contains(type) ? then.at(type) : 0);
  EXPECT_TRUE(more) << "no type has more units than at the start";
}

}  // namespace research_and_purchase_test
