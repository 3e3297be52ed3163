/*
 * Checks which 32 by 32 cell of a cursor sheet reaches the device, with what hot spot, and when a
 * thread follows the pointer. A recording device keeps the images and the show and hide calls, and
 * a fake pointer supplies positions, so a test can read back what the cursor sent. Start decides
 * whether there is a thread, Show and Hide work with or without one, and Stop ends it.
 */
#include "gfx/hardware_cursor.h"

#include <gtest/gtest.h>

#include "platform/app_settings.h"
#include "gfx/cursor_fakes.h"

namespace hardware_cursor_test {

// Each pixel of the sheet tells where it is: cell in the top byte, then row and column.
uint32_t SheetPixel(uint32_t x, uint32_t y) { return ((x / 32) << 24) | (y << 8) | (x % 32); }

// A sheet of `cells` cells, 40 rows high (rows past 31 belong to no cell).
DeviceTexturePtr CursorSheet(uint32_t cells) {
  TextureLevel level;
  level.width = cells * 32;
  level.height = 40;
  // Four bytes a pixel; the width becomes size_t first, so the product is not computed in 32 bits.
  level.bytes.resize(size_t{level.width} * level.height * 4);
  for (uint32_t y = 0; y < level.height; ++y) {
    for (uint32_t x = 0; x < level.width; ++x) level.Pixels()[y * level.width + x] = SheetPixel(x, y);
  }
  const SurfaceDesc desc{TextureFormat::kA8R8G8B8, level.width, level.height, TexturePool::kScratch, 0};
  std::vector<TextureLevel> levels;
  levels.push_back(std::move(level));
  return std::make_shared<DeviceTexture>(desc, std::move(levels));
}

// Builds the expected cell from the formula rather than from the sheet: column 1, row 2 of cell 5
// is sheet column 161, which gives 0x05000201.
CursorPixels CellPixels(uint32_t cell) {
  CursorPixels pixels;
  for (uint32_t y = 0; y < 32; ++y) {
    for (uint32_t x = 0; x < 32; ++x) pixels[y * 32 + x] = SheetPixel(cell * 32 + x, y);
  }
  return pixels;
}

TEST(HardwareCursorTest, DecidesWhetherTheCursorThreadRuns) {
  using namespace settings_bits;
  // The rows sit on both sides of the limit: 140 dpi with colour needs no thread, 141 does. The
  // override flag inverts the answer, and kUseHWCursor gives false even where the other inputs ask
  // for a thread.
  const struct {
    bool colour;
    int dpi;
    uint32_t flags;
    bool wanted;
  } cases[] = {
      {true, 96, 0, false},
      {false, 96, 0, true},
      {true, 140, 0, false},
      {true, 141, 0, true},
      {true, 96, kOverrideCurThreadDef, true},
      {false, 200, kOverrideCurThreadDef, false},
      {false, 200, kUseHWCursor, false},
      {true, 96, kUseHWCursor | kOverrideCurThreadDef, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WantsCursorThread(c.colour, c.dpi, c.flags), c.wanted)
        << "colour " << c.colour << ", " << c.dpi << " dpi, flags " << std::hex << c.flags;
  }
}

TEST(HardwareCursorTest, HandsTheDeviceTheCellWithItsHotSpot) {
  RecordingCursorDevice device;
  HardwareCursor cursor(device, [] { return CursorPoint{}; });
  cursor.cursorImage = CursorSheet(9);
  // Cells 4 to 7 have their hot spot at 15, 15, the other valid ones here at 0, 0. Index 9 is the
  // first past the sheet. 0x08000000 times 32 wraps to 0 in 32 bits, so a range check on the pixel
  // column alone would take it for cell 0.
  const struct {
    uint32_t index;
    ResultCode result;
    uint32_t hot;
  } cases[] = {
      {0, kResultOk, 0},    {3, kResultOk, 0},    {4, kResultOk, 15},         {7, kResultOk, 15},
      {8, kResultOk, 0},    {9, kResultFail, 0},  {0x08000000, kResultFail, 0}, {0xFFFFFFFF, kResultFail, 0},
  };
  for (const auto& c : cases) {
    const size_t before = device.Images().size();
    EXPECT_EQ(cursor.SetCursorImage(c.index), c.result) << c.index;
    // The index is kept even when the call fails.
    EXPECT_EQ(cursor.cursorIndex, c.index);
    const std::vector<CursorImageCall> images = device.Images();
    if (c.result != kResultOk) {
      EXPECT_EQ(images.size(), before) << c.index;
      continue;
    }
    ASSERT_EQ(images.size(), before + 1) << c.index;
    EXPECT_EQ(images.back().hotX, c.hot) << c.index;
    EXPECT_EQ(images.back().hotY, c.hot) << c.index;
    EXPECT_TRUE(images.back().pixels == CellPixels(c.index)) << c.index;
  }

  // Cell 1 is in the sheet, so this failure is the device's own, and its code must come back
  // unchanged.
  device.FailImagesWith(kResultBadArgument);
  EXPECT_EQ(cursor.SetCursorImage(1), kResultBadArgument);
}

TEST(HardwareCursorTest, ShowingTheKeptCellReappliesTheLastOne) {
  RecordingCursorDevice device;
  HardwareCursor cursor(device, [] { return CursorPoint{}; });
  cursor.cursorImage = CursorSheet(8);
  cursor.Show(5);
  cursor.Show(HardwareCursor::kKeepCell);
  const std::vector<CursorImageCall> images = device.Images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_TRUE(images[1].pixels == CellPixels(5));
  EXPECT_EQ(images[1].hotX, 15u);
  EXPECT_EQ(cursor.cursorIndex, 5u);
  EXPECT_EQ(device.Shows(), (std::vector<bool>{true, true}));
}

TEST(HardwareCursorTest, WithoutTheSheetShowingStillTurnsTheCursorOn) {
  RecordingCursorDevice device;
  HardwareCursor cursor(device, [] { return CursorPoint{}; });
  EXPECT_EQ(cursor.SetCursorImage(3), kResultFail);
  EXPECT_EQ(cursor.cursorIndex, 3u);
  cursor.Show(HardwareCursor::kKeepCell);
  EXPECT_TRUE(device.Images().empty());
  EXPECT_EQ(device.Shows(), (std::vector<bool>{true}));
  EXPECT_EQ(cursor.cursorIndex, 3u);
}

TEST(HardwareCursorTest, WithTheSystemPointerNoThreadExistsAndShowAndHideStillWork) {
  RecordingCursorDevice device;
  FakePointer pointer;
  HardwareCursor cursor(device, pointer.Source());
  // No colour and 200 dpi would ask for a thread; the flag rules it out.
  cursor.Start(false, 200, settings_bits::kUseHWCursor);
  EXPECT_FALSE(cursor.HasThread());
  cursor.Show(0);
  cursor.Hide();
  EXPECT_EQ(device.Shows(), (std::vector<bool>{true, false}));
  EXPECT_EQ(pointer.Polls(), 0);
  EXPECT_TRUE(cursor.Stop());
}

TEST(HardwareCursorTest, ShowRunsTheThreadAndStopEndsIt) {
  RecordingCursorDevice device;
  FakePointer pointer;
  HardwareCursor cursor(device, pointer.Source());
  cursor.Start(false, 96, 0);
  ASSERT_TRUE(cursor.HasThread());
  cursor.Start(false, 96, 0);  // a second start keeps the thread

  // The position is set before Show, so the thread's polls find it; the move is made on that
  // thread, so the test has to wait for it.
  pointer.MoveTo({12, 34});
  cursor.Show(0);
  EXPECT_TRUE(device.WaitForMoveTo({12, 34}));
  cursor.Hide();
  EXPECT_EQ(device.Shows(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(cursor.Stop());
  EXPECT_FALSE(cursor.HasThread());
}

}  // namespace hardware_cursor_test
