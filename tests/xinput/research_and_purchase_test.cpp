// A research picked and a unit bought with real pointer events on a real window, then the game saved
// and loaded again from the game-file popup (the script waits for the save file and the session
// log's load): the research page lists the research after the pick, the designs page picks the
// army's first design, and the program ends with exit status 0. Skipped where Xvfb, xdotool or xwd
// are missing. (The game begins paused: the commands the clicks post wait in the queue, so the save
// is not read for them; the screen tests check the commands.)
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace research_and_purchase_test {

using namespace window_pictures;

constexpr Area kPage{8, 116, 352, 700};  // the page under the department's tabs

TEST(ResearchAndPurchase, ATechnologyPickedIsListedAndTheGameSavesAndLoadsFromThePopup) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("research_and_purchase.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto before = ReadXwd(out.path() / "research.xwd");
  const auto after = ReadXwd(out.path() / "research-after.xwd");
  const auto designs = ReadXwd(out.path() / "designs.xwd");
  const auto bought = ReadXwd(out.path() / "bought.xwd");
  ASSERT_TRUE(before && after && designs && bought && ReadXwd(out.path() / "loaded.xwd")) << run.log;
  EXPECT_GT(DifferingPixels(*designs, *bought, kPage), 100) << "the first design was never picked";
  EXPECT_GT(DifferingPixels(*before, *after, kPage), 200) << "the research page lists nothing new";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << TempFolder::Read(out.path() / "program.log");
}

}  // namespace research_and_purchase_test
