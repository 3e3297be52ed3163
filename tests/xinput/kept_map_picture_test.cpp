// The map's picture at rest is kept and put back in the program's own window under X: with the
// pointer resting in the middle of the map and every frame drawn, most frames of four seconds have
// the map's terrain, grid and borders put back instead of drawn (the frame statistics count them),
// and the program ends with exit status 0. Skipped where Xvfb, xdotool or xwd are missing.
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace kept_map_picture_test {

using namespace window_pictures;

TEST(KeptMapPicture, MostFramesAtRestPutTheMapsPictureBack) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("kept_map_picture.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  std::istringstream lines(TempFolder::Read(out.path() / "resting-lines"));
  double seconds = 0;
  uint32_t frames = 0, shown = 0, day = 0, putBack = 0, allFrames = 0, allPutBack = 0;
  int count = 0;
  while (lines >> seconds >> frames >> shown >> day >> putBack) {
    allFrames += frames;
    allPutBack += putBack;
    ++count;
  }
  ASSERT_EQ(count, 4) << "four lines of frame statistics at rest";
  EXPECT_GT(allPutBack, 0u) << "frames with the map's picture put back, of " << allFrames;
  EXPECT_GE(2 * allPutBack, allFrames) << "frames with the map's picture put back: " << allPutBack;
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");
}

}  // namespace kept_map_picture_test
