// The device cursor of the graphics object with the content's cursor sheet: cells and their hot
// spots reach the device, showing and hiding switch it, and the cell survives until a device exists.
#include "graphics_fixture.h"
#include "support/scoped_current_folder.h"

namespace device_cursor_test {

TEST_F(GraphicsFixture, TheCursorSheetOfTheContentGivesTheDeviceItsCells) {
  ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  ASSERT_EQ(graphics.LoadCursorImage(), kResultOk);
  ASSERT_NE(graphics.Cursor()->cursorImage, nullptr);
  EXPECT_EQ(graphics.Cursor()->cursorImage->Desc().height, 32u);
  EXPECT_EQ(device->cursorHotX, 0u);

  graphics.ShowHardwareCursor(5);  // a centred cell
  EXPECT_TRUE(device->cursorShown);
  EXPECT_EQ(device->cursorHotX, 15u);
  EXPECT_EQ(device->cursorHotY, 15u);
  graphics.HideHardwareCursor();
  EXPECT_FALSE(device->cursorShown);
  graphics.ShowHardwareCursor(HardwareCursor::kKeepCell);
  EXPECT_TRUE(device->cursorShown);
  EXPECT_EQ(graphics.Cursor()->cursorIndex, 5u);
}

TEST_F(GraphicsFixture, AMissingCursorSheetFailsAndKeepsTheCell) {
  ScopedCurrentFolder nowhere(VT_FIXTURE_DIR);
  EXPECT_EQ(graphics.LoadCursorImage(), kResultFail);
  EXPECT_EQ(graphics.SetCursorImage(3), kResultFail);
  graphics.ShowHardwareCursor(HardwareCursor::kKeepCell);
  EXPECT_TRUE(device->cursorShown);
  EXPECT_EQ(graphics.cursorIndex, 3u);
}

}  // namespace device_cursor_test
