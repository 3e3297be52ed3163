// The device cursor of the graphics object: the cursor sheet, the cell shown, and the cursor thread,
// which lives exactly as long as the device it moves.
#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "platform/colour_cursor.h"

namespace {

constexpr const char* kCursorSheet = "GRAPHICS\\CURSORS.PNG";

}  // namespace

// Needs an existing device, since device_ is dereferenced without a check.
void CGraphics::StartCursor(bool startThread) {
  cursor_ = std::make_unique<HardwareCursor>(*device_, PlatformPointerPosition);
  // The graphics object remembers the cell, so the selection survives the cursor being torn down
  // and rebuilt.
  cursor_->cursorIndex = cursorIndex;
  if (startThread)
      cursor_->Start(device_->Caps().colourCursor, platform::HorizontalDotsPerInch(Platform().window),
                   App().settingsFlags);
}

// The cursor holds a reference to the device, so this must run before the device is destroyed. The
// sheet pointer goes with the cursor, and LoadCursorImage is needed again after the next
// StartCursor.
void CGraphics::StopCursor() {
  if (!cursor_) return;
  cursor_->Stop();
  cursor_.reset();
}

ResultCode CGraphics::LoadCursorImage() {
  if (!cursor_) return kResultFail;
  if (!cursor_->cursorImage) {
    const ResultCode result =
        LoadImageSurface(cursor_->cursorImage, kCursorSheet, 0, 0, 0, TextureFormat::kA8R8G8B8, kImageFilterNone);
    if (result != kResultOk) {
      // A surface left here after a failed load would make the next call skip loading and use it
      // as the sheet.
      cursor_->cursorImage.reset();
      return result;
    }
  }
  return SetCursorImage(cursorIndex);
}

ResultCode CGraphics::SetCursorImage(uint32_t index) {
  cursorIndex = index;
  return cursor_ ? cursor_->SetCursorImage(index) : kResultFail;
}

void CGraphics::ShowHardwareCursor(uint32_t index) {
  // kKeepCell is a marker and not a cell; storing it would lose the selection.
  if (index != HardwareCursor::kKeepCell) cursorIndex = index;
  if (cursor_) cursor_->Show(index);
}

void CGraphics::HideHardwareCursor() {
  if (cursor_) cursor_->Hide();
}
