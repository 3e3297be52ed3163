#pragma once
// The device cursor: the pointer drawn by the display device from a cell of the cursor sheet, and
// the cursor thread that moves it where the display's own cursor would lag. The platform object
// picks between it and the system pointer; the interface loader fills the sheet.
#include <cstdint>
#include <memory>

#include "gfx/cursor_thread.h"
#include "gfx/device_texture.h"
#include "platform/cursor_device.h"
#include "platform/result_codes.h"

// Whether the cursor thread is started: when the device cursor has no colour or the screen has
// more than 140 dots per inch; "OverrideCurThreadDef" inverts that, and with "UseHWCursor" (the
// system pointer is used) there is never a thread. `settingsFlags` holds settings_bits.
bool WantsCursorThread(bool colourCursor, int dotsPerInch, uint32_t settingsFlags);

// The pointer position as the platform object reports it.
CursorPoint PlatformPointerPosition();

class HardwareCursor {
 public:
  static constexpr uint32_t kKeepCell = 0xFFFFFFFFu;

  // The device and the pointer source must outlive the object.
  HardwareCursor(CursorDevice& device, PointerSource pointer);
  HardwareCursor(const HardwareCursor&) = delete;
  HardwareCursor& operator=(const HardwareCursor&) = delete;
  ~HardwareCursor() { Stop(); }

  // Hands the device cell `index` of the sheet (the 32 by 32 square at x = 32 x index) with its hot
  // spot. kResultFail without a sheet, for a sheet that is not 32-bit ARGB or a cell outside it;
  // otherwise the device's result. The index is recorded in every case.
  ResultCode SetCursorImage(uint32_t index);
  // Selects a cell (kKeepCell keeps the current one), shows the device cursor and lets the thread
  // move it.
  void Show(uint32_t index);
  // Hides the device cursor and parks the thread.
  void Hide();

  // Starts the cursor thread when WantsCursorThread says so; a second start does nothing.
  void Start(bool colourCursor, int dotsPerInch, uint32_t settingsFlags);
  // Ends the thread (see CursorThread::Stop); true when there was none or it ended in time.
  bool Stop();
  bool HasThread() const { return thread_ != nullptr; }

  // The cursor sheet: cells of 32 by 32 ARGB pixels side by side; null until loaded.
  DeviceTexturePtr cursorImage;
  uint32_t cursorIndex = 0;  // the cell last selected

 private:
  CursorDevice& device_;
  PointerSource pointer_;
  std::unique_ptr<CursorThread> thread_;
};
