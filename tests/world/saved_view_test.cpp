// A saved game's view in its header block: what is stored reads back; a block without one, or with
// values no view can have (a damaged file), reads as none, so that the game opens as a new one does.
#include "world/saved_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "world/save_header.h"

namespace saved_view_test {

std::vector<uint8_t> Block() { return std::vector<uint8_t>(kSaveHeaderBlockSize, 0); }

TEST(SavedView, AStoredViewReadsBackAndABlockWithoutOneReadsAsNone) {
  std::vector<uint8_t> block = Block();
  EXPECT_FALSE(ReadSavedView(block).Present()) << "an older save's zeros";
  StoreSavedView({}, block);
  EXPECT_EQ(block, Block()) << "no view, no bytes";

  StoreSavedView({1234.5f, 678.25f, 2.5f}, block);
  const SavedView read = ReadSavedView(block);
  EXPECT_EQ(read.centreX, 1234.5f);
  EXPECT_EQ(read.centreY, 678.25f);
  EXPECT_EQ(read.zoom, 2.5f);
  // Nothing past the view's bytes: the session settings begin at 512.
  EXPECT_TRUE(
      std::all_of(block.begin() + kSavedViewOffset + kSavedViewSize, block.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_FALSE(ReadSavedView(std::span(block).first(kSavedViewOffset + kSavedViewSize - 1)).Present())
      << "a block cut short";
}

TEST(SavedView, ValuesNoViewCanHaveReadAsNone) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const float cases[][3] = {{nan, 10.0f, 1.0f},    {10.0f, infinity, 1.0f}, {10.0f, 10.0f, 0.0f},
                            {10.0f, 10.0f, -1.0f}, {10.0f, 10.0f, nan},     {3.0e9f, 10.0f, 1.0f}};
  for (const auto& values : cases) {
    SCOPED_TRACE(testing::Message() << values[0] << ", " << values[1] << ", " << values[2]);
    std::vector<uint8_t> block = Block();
    StoreSavedView({1.0f, 1.0f, 1.0f}, block);
    std::memcpy(block.data() + kSavedViewOffset + 4, values, sizeof values);
    EXPECT_FALSE(ReadSavedView(block).Present());
  }
}

}  // namespace saved_view_test
