// The walk a player sees, with real pointer events on a real window: in the sample game reached
// from the menu, the player's units on Marrin are ordered with a right click to a hex two columns
// west and the clock runs at the normal speed. The band of map rows between the two hexes changes as
// the units' meshes walk: the place where it differs from the ordered picture reaches further west
// step by step, ends at the ordered hex, and then stays still while the date runs on. Skipped where
// Xvfb, xdotool or xwd are missing.
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace unit_walk_seen_test {

using namespace window_pictures;

constexpr Area kDate{820, 8, 974, 24};  // the frame's date
// The units' hex (Marrin) and the ordered hex where the game first shows them (as in the player's
// road), and the band of rows between them that the script keeps. The band keeps clear of Ostrel
// to the north-west, its label and the marker under its stack: they change when Ostrel's units do
// (the player's region plans its own forces while the clock runs), which once read as a mesh that
// had leapt to the band's west end.
constexpr int kUnitsX = 585, kUnitsY = 220, kTargetX = 548, kTargetY = 220;
constexpr Area kBand{kTargetX - 18, kUnitsY - 12, kUnitsX + 30, kUnitsY + 25};
constexpr int kHexHalfWidth = 12;

// A kept band: its pixels as the dump holds them, laid out as a picture of the band alone, without
// the word's top byte, which a window of depth 24 does not show (as ReadXwd leaves it out).
std::optional<Picture> ReadBand(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture band{uint32_t(kBand.right - kBand.left), uint32_t(kBand.bottom - kBand.top), {}};
  if (bytes.size() != size_t(band.width) * band.height * 4) return std::nullopt;
  band.pixels.resize(size_t(band.width) * band.height);
  std::memcpy(band.pixels.data(), bytes.data(), bytes.size());
  for (uint32_t& pixel : band.pixels) pixel &= 0xFFFFFFu;
  return band;
}

TEST(UnitWalkSeen, TheOrderedUnitsMeshesWalkHexByHexToTheOrderedHexAndStopWhileTheDateRuns) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> arguments;
  for (int value : {kUnitsX, kUnitsY, kTargetX, kTargetY, kBand.top, kBand.bottom, kBand.left, kBand.right})
    arguments.push_back(std::to_string(value));
  const ScriptRun run = RunUnderXvfb("unit_walk_seen.sh", program, out.path(), arguments);
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  std::vector<Picture> bands;
  for (int kept = 0;; ++kept) {
    char name[32];
    std::snprintf(name, sizeof name, "band-%03d.raw", kept);
    if (!fs::exists(out.path() / name)) break;
    const std::optional<Picture> band = ReadBand(out.path() / name);
    ASSERT_TRUE(band) << name;
    bands.push_back(*band);
  }
  // Where each kept band differs from the ordered picture: its west edge, in window columns.
  const Area whole{0, 0, int(bands.front().width), int(bands.front().height)};
  std::vector<int> westEdges;
  for (size_t i = 1; i < bands.size(); ++i) {
    const Area changed = DifferenceBounds(bands.front(), bands[i], whole);
    if (changed.right > changed.left) westEdges.push_back(kBand.left + changed.left);
  }
  ASSERT_FALSE(westEdges.empty()) << "the band never changed: no mesh set out";
  // Step by step: the edge takes several places on the way (three or more over the two hexes) and
  // never turns back east by more than a mesh's wobble (the meshes turn as they set out).
  const std::set<int> places(westEdges.begin(), westEdges.end());
  EXPECT_GE(places.size(), 3u) << "the meshes jumped rather than walked";
  for (size_t i = 1; i < westEdges.size(); ++i) EXPECT_LE(westEdges[i], westEdges[i - 1] + 3) << "picture " << i;
  // The walk began at the units' hex and ends on the ordered one.
  EXPECT_GE(westEdges.front(), kTargetX + kHexHalfWidth);
  EXPECT_LE(westEdges.back(), kTargetX + kHexHalfWidth);

  // The units stopped there while the clock ran on: the band still, the date moved.
  const auto walked = ReadXwd(out.path() / "walked.xwd");
  const auto later = ReadXwd(out.path() / "later.xwd");
  ASSERT_TRUE(walked && later) << run.log;
  EXPECT_EQ(DifferingPixels(*walked, *later, kBand), 0) << "the meshes moved on after stopping";
  EXPECT_GT(DifferingPixels(*walked, *later, kDate), 0) << "the date stood still";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");
}

}  // namespace unit_walk_seen_test
