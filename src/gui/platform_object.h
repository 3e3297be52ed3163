#pragma once
// The platform object: the main window, the cursors, the named mutex, the GUI objects that hold the
// mouse, a button or the keyboard, and the message pumps used while the
// program waits. One global object, set up first at start.
#include <array>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/main_window.h"
#include "platform/message_pump.h"
#include "platform/single_instance.h"

class CFont;
class Cobjects;

enum class CursorShape { kArrow, kBusy, kTarget, kBlank };

struct PlatformPoint {
  int x = 0;
  int y = 0;
};

class CPlatform {
 public:
  static constexpr int kFontSlots = 16;
  static constexpr size_t kStyleTableBytes = 12288;
  static constexpr size_t kBitmapTableBytes = 61440;
  static constexpr size_t kHotKeyTableBytes = 76800;

  // Stores the identity of the program, creates the named mutex (a second copy still starts) and
  // sets up the cursors and tables.
  void Init(const std::array<uint8_t, 16>& guid, const char* title, int showValue);
  // Opens the main window ("VTClass") at the desktop size; false when it cannot be created.
  bool CreateMainWindow();
  void DestroyMainWindow();

  // Pointer and cursor.
  void ClipCursorToWindow(const platform::Rect* rect, bool on, bool reuse);
  PlatformPoint GetCursorPos() const;
  void HideCursor();
  void SetArrowCursor();
  void RestoreCursor();
  // Moves the pointer to a point of the window's client area.
  void SetCursorPos(int x, int y);

  // Fonts.
  void FreeFonts();
  void FlushFontText();
  // Draws the queued text and starts every font's buffer again at its front (a scene's start).
  void RestartFontText();
  void ReleaseFontBuffers();
  void CreateFontBuffers();

  // The GUI objects that hold the mouse, a button or the keyboard.
  void ReleaseHoverObject();
  void ReleasePressedObject();
  void ReleaseFocusObject();

  // Waiting with messages: dispatches (when pump is set) until the time has passed; 1 when a key
  // press or click ended the wait, else 0.
  int PumpMessagesFor(uint32_t milliseconds, bool pump);

  // Fields.
  std::array<uint8_t, 16> guid{};
  std::string title;
  int showValue = 0;
  platform::NamedMutex mutex;
  bool applicationActive = false;
  bool deviceCursor = true;       // the graphics layer's cursor, else the system cursor
  int screenState = 0;            // 0 starting or modal, 1 map editor, 3 game shell
  int savedFloatMode = 0;
  CursorShape currentCursor = CursorShape::kArrow;
  bool cursorHidden = false;
  std::array<CFont*, kFontSlots> fonts{};
  platform::MainWindow window;
  platform::Rect clientRect;
  platform::Rect windowRect;
  PlatformPoint clientOrigin;
  PlatformPoint clientFarCorner;
  platform::Rect lastClipRect;
  bool cursorClipped = false;
  uint32_t clickTime = 0;
  bool keyOrClick = false;
  bool autoRepeatObject = false;
  bool swallowNextChar = false;
  // Set while the pointer's rest presses a hover-activated object (flags 0x8000000), so that the
  // action it runs opens only the screens that are free to open.
  bool hoverActivation = false;
  Cobjects* hoverObject = nullptr;
  Cobjects* pressedObject = nullptr;
  Cobjects* focusObject = nullptr;
  std::vector<uint8_t> styleTable;
  std::vector<uint8_t> bitmapTable;
  std::vector<uint8_t> hotKeyTable;

};

// The one platform object of the program.
CPlatform& Platform();

// The key-state word: 1 primary button, 2 secondary button, 4 Shift, 8 Ctrl, 16 middle button.
uint32_t GetMouseKeyState();

// Dispatches the messages that wait, without blocking; stops at the quit message.
void PumpPendingMessages();
