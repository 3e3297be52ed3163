// Whose units a player sees, on a real window: in a new game of the sample as Quarrow, zoomed in
// over its border with Ishmerre, the player's units and cities stand on discs of Quarrow's map
// colour. The borders alone draw that colour on a few pixels only (thin lines, blended with the
// terrain). Skipped where Xvfb, xdotool or xwd are missing.
#include <cstdlib>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace owner_marks_test {

using namespace window_pictures;

constexpr uint32_t kQuarrowColour = 0xC06A28;  // its "regioncolor"
// The map between the top and bottom bars, left of the minimap's column.
constexpr Area kMap{0, 32, 800, 710};
// Without the marks the borders gave about a dozen such pixels; one disc gives some thousands.
constexpr int kLeastMarkPixels = 2000;

int PixelsNear(const Picture& picture, const Area& area, uint32_t colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t pixel = picture.At(uint32_t(x), uint32_t(y));
      bool near = true;
      for (int shift : {0, 8, 16})
        near = near && std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) <= 8;
      count += near ? 1 : 0;
    }
  return count;
}

TEST(OwnerMarks, ThePlayersUnitsStandOnDiscsOfItsMapColour) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("owner_marks.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  const auto border = ReadXwd(out.path() / "border.xwd");
  ASSERT_TRUE(border && Holds(*border, kMap)) << run.log;
  EXPECT_GT(PixelsNear(*border, kMap, kQuarrowColour), kLeastMarkPixels);
}

}  // namespace owner_marks_test
