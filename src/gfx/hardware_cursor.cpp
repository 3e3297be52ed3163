/*
 * Copies one cell of the cursor sheet into the device cursor and runs the optional thread that
 * moves it. Show sets the image first, then makes the cursor visible and sets the thread going;
 * Hide reverses the last two effects. Both work without a thread, which exists only between a
 * Start that wanted one and the next Stop. The object and its thread use the same device
 * reference, so the thread must end before the device does.
 */
#include "gfx/hardware_cursor.h"

#include <array>

#include "platform/app_settings.h"
#include "gui/platform_object.h"

namespace {

constexpr int kThreadDotsPerInch = 140;

struct HotSpot {
  uint32_t x, y;
};

// Cells 0 to 3 point with their top-left corner, cells 4 to 7 with their centre. Cells beyond the
// table point with the corner.
constexpr std::array<HotSpot, 8> kHotSpots{{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {15, 15}, {15, 15}, {15, 15}, {15, 15}}};

HotSpot HotSpotOf(uint32_t cell) { return cell < kHotSpots.size() ? kHotSpots[cell] : HotSpot{0, 0}; }

// Checks that the level can be read as one 32-bit word per pixel: a 256 by 32 sheet needs at least
// 32768 bytes. It tests size, not channel order, so another uncompressed format of four bytes a
// pixel passes too.
bool HoldsArgbWords(const DeviceTexture& sheet) {
  if (sheet.LevelCount() == 0 || IsCompressedFormat(sheet.Desc().format)) return false;
  const TextureLevel& level = sheet.Level(0);
  return level.bytes.size() >= uint64_t{level.width} * level.height * 4;
}

}  // namespace

bool WantsCursorThread(bool colourCursor, int dotsPerInch, uint32_t settingsFlags) {
  if ((settingsFlags & settings_bits::kUseHWCursor) != 0) return false;
  // Exactly 140 dots per inch does not count as high. A colour cursor at 96 gives false here,
  // which the override flag turns into true.
  const bool wanted = !colourCursor || dotsPerInch > kThreadDotsPerInch;
  return (settingsFlags & settings_bits::kOverrideCurThreadDef) != 0 ? !wanted : wanted;
}

CursorPoint PlatformPointerPosition() {
  const PlatformPoint point = Platform().GetCursorPos();
  return CursorPoint{point.x, point.y};
}

HardwareCursor::HardwareCursor(CursorDevice& device, PointerSource pointer)
    : device_(device), pointer_(std::move(pointer)) {}

ResultCode HardwareCursor::SetCursorImage(uint32_t index) {
  cursorIndex = index;
  if (cursorImage == nullptr || !HoldsArgbWords(*cursorImage)) return kResultFail;
  const TextureLevel& sheet = cursorImage->Level(0);
  // The product is 64 bits wide so that a huge index cannot wrap round to a valid column. Cell 5
  // starts at x = 160 and needs a sheet at least 192 wide.
  const uint64_t left = uint64_t{index} * kCursorSide;
  if (left + kCursorSide > sheet.width || sheet.height < kCursorSide) return kResultFail;

  CursorPixels cell;
  const uint32_t* pixels = sheet.Pixels();
  for (uint32_t row = 0; row < kCursorSide; ++row) {
    // Rows are a full sheet width apart, not a cell width: in a 256 wide sheet, row 2 of cell 5
    // starts at word 2 x 256 + 160 = 672.
    const uint32_t* source = pixels + uint64_t{row} * sheet.width + left;
    std::copy(source, source + kCursorSide, cell.begin() + row * kCursorSide);
  }
  const HotSpot hot = HotSpotOf(index);
  return device_.SetCursorProperties(hot.x, hot.y, cell);
}

void HardwareCursor::Show(uint32_t index) {
  // The result is dropped, so the device cursor is shown even when the cell could not be set.
  SetCursorImage(index == kKeepCell ? cursorIndex : index);
  device_.ShowCursor(true);
  if (thread_ != nullptr) thread_->Run();
}

void HardwareCursor::Hide() {
  device_.ShowCursor(false);
  if (thread_ != nullptr) thread_->Park();
}

void HardwareCursor::Start(bool colourCursor, int dotsPerInch, uint32_t settingsFlags) {
  if (thread_ != nullptr || !WantsCursorThread(colourCursor, dotsPerInch, settingsFlags)) return;
  // The pointer source is passed without a move, so the object still has it for another Start
  // after a Stop.
  thread_ = std::make_unique<CursorThread>(device_, pointer_);
  thread_->Start();
}

// Can be called repeatedly: the destructor calls it again after an explicit Stop and then finds no
// thread.
bool HardwareCursor::Stop() {
  if (thread_ == nullptr) return true;
  const bool inTime = thread_->Stop();
  thread_.reset();
  return inTime;
}
