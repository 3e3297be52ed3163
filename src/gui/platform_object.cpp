/*
 * Wraps the main window, cursor, font slots and message loop in one shared object that the rest of
 * the GUI reads and changes directly. Init fills the title that CreateMainWindow uses, so it has
 * to run first; creating the window also connects it to the message pump. The release methods each
 * end one role an object can hold (hover, press, focus) by clearing its state bit, notifying it
 * and then emptying the slot. The waiting functions dispatch messages themselves but put a quit
 * message back for the main loop.
 */
#include "gui/platform_object.h"

#include <cstdio>

#include "platform/debug_trace.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gui/gui_object.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "platform/tick_count.h"

CPlatform& Platform() {
  // Built on the first call, so other code can use it whatever the order of static initialisation.
  static CPlatform platformObject;
  return platformObject;
}

void CPlatform::Init(const std::array<uint8_t, 16>& guidValue, const char* titleText, int show) {
  guid = guidValue;
  title = titleText ? titleText : "";
  showValue = show;
  // A failed lock is only traced; startup goes on.
  if (!mutex.Create(title)) DebugTrace("could not open the instance lock\n");
  currentCursor = CursorShape::kArrow;
  styleTable.assign(kStyleTableBytes, 0);
  bitmapTable.assign(kBitmapTableBytes, 0);
  hotKeyTable.assign(kHotKeyTableBytes, 0);
}

bool CPlatform::CreateMainWindow() {
  platform::WindowSpec spec;
  spec.title = title;
  spec.className = "VTClass";
  spec.fullscreen = true;  // the graphics device sizes it for windowed play
  spec.openGl = Graphics().WantsOpenGlWindow();
  if (!window.Create(spec)) return false;
  // Set only after Create has succeeded, so the pump does not read from a window that failed to
  // open.
  platform::MainPump().SetInputSource(&window);
  windowRect = window.WindowRect();
  window.CaptureMouse(true);
  return true;
}

void CPlatform::DestroyMainWindow() {
  // The pump lets go of the window before it is destroyed, so it cannot ask a dead window for
  // input.
  platform::MainPump().SetInputSource(nullptr);
  window.Destroy();
}

// ---- Pointer and cursor ----

void CPlatform::ClipCursorToWindow(const platform::Rect* rect, bool on, bool reuse) {
  if (!on) {
    window.ClipCursor(nullptr);
    cursorClipped = false;
    return;
  }
  // With reuse set, rect is ignored and the last rectangle applies again, for instance after the
  // clip was switched off, which leaves lastClipRect intact.
  if (!reuse) {
    if (rect) {
      // The caller's rectangle is relative to the client area and is moved by its origin: left 10
      // with an origin x of 100 becomes 110.
      lastClipRect = {rect->left + clientOrigin.x, rect->top + clientOrigin.y, rect->right + clientOrigin.x,
                      rect->bottom + clientOrigin.y};
    } else {
      lastClipRect = windowRect;
    }
  }
  window.ClipCursor(&lastClipRect);
  cursorClipped = true;
}

PlatformPoint CPlatform::GetCursorPos() const {
  PlatformPoint point;
  window.GetPointer(point.x, point.y);  // already relative to the client area
  return point;
}

void CPlatform::HideCursor() {
  // Recorded for both kinds of cursor; RestoreCursor reads it to decide whether the system cursor
  // comes back.
  cursorHidden = true;
  if (deviceCursor) {
    Graphics().HideHardwareCursor();
  } else {
    window.ShowSystemCursor(false);
  }
}

void CPlatform::SetArrowCursor() {
  cursorHidden = false;
  if (deviceCursor) {
    Graphics().ShowHardwareCursor(0);
  } else {
    currentCursor = CursorShape::kArrow;
    window.ShowSystemCursor(true);
  }
}

void CPlatform::RestoreCursor() {
  if (deviceCursor) {
    Graphics().ShowHardwareCursor(HardwareCursor::kKeepCell);
  } else {
    window.ShowSystemCursor(!cursorHidden);
  }
}

void CPlatform::SetCursorPos(int x, int y) { window.WarpPointer(x, y); }

// ---- Fonts ----

void CPlatform::FreeFonts() {
  // Taken by reference so that the null written below lands in the slot itself, and later loops
  // over the table skip it.
  for (CFont*& font : fonts) {
    if (!font) continue;
    font->Release();
    delete font;
    font = nullptr;
  }
}

// In table order, so text of fonts sharing an image (queued in the owner's buffer) keeps its order.
void CPlatform::FlushFontText() {
  for (CFont* font : fonts)
    if (font) font->FlushBatch();
  Graphics().ForgetBatchFilterMode();
}

void CPlatform::RestartFontText() {
  for (CFont* font : fonts)
    if (font) font->RestartBatch();
}

void CPlatform::ReleaseFontBuffers() {
  for (CFont* font : fonts)
    if (font) font->ReleaseVertexBuffer();
}

// A font that shares another's image has no device and gets no buffer of its own.
void CPlatform::CreateFontBuffers() {
  for (CFont* font : fonts)
    if (font) font->CreateVertexBuffer();
}

// ---- Hover, press and focus ----

void CPlatform::ReleaseHoverObject() {
  Cobjects* object = hoverObject;
  if (!object) return;
  object->state &= ~object_state::kPressed;
  object->Invalidate();
  // The slot is emptied only after this call, so the handler still finds the object in
  // hoverObject.
  object->HandleMessage(gui_notice::kHoverLost, 0, 0, 0);
  hoverObject = nullptr;
}

void CPlatform::ReleasePressedObject() {
  Cobjects* object = pressedObject;
  if (!object) return;
  object->state &= ~object_state::kPressed;
  object->Invalidate();
  object->HandleMessage(gui_notice::kPressReleased, 0, 0, 0);
  if (CHap* screen = object->Owner()) screen->SpareHook21(object);
  constexpr uint32_t kTurnsOff = object_flags::kNoClickDelay | object_flags::kOffOnRelease;
  // Both flags must be set, not just one of them. The state goes through SetState here, unlike the
  // plain bit change above.
  if ((object->flags & kTurnsOff) == kTurnsOff) object->SetState(object->state & ~object_state::kOn, true);
  pressedObject = nullptr;
}

void CPlatform::ReleaseFocusObject() {
  Cobjects* object = focusObject;
  if (!object) return;
  // The cursor character sits in the field's text, so it is taken out before the notice and the
  // commit below can read that text.
  if (auto* words = dynamic_cast<Cobwordlist*>(object)) words->RemoveCursorCharacter();
  object->state &= ~object_state::kHasFocus;
  object->Invalidate();
  object->HandleMessage(gui_notice::kFocusLost, 0, 0, 0);
  if (CHap* screen = object->Owner()) screen->OnEditCommit(object);
  focusObject = nullptr;
}

// ---- Message pumps ----

int CPlatform::PumpMessagesFor(uint32_t milliseconds, bool pump) {
  auto& messages = platform::MainPump();
  uint32_t start = platform::GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32
  // milliseconds.
  while (platform::GetTickCount() - start < milliseconds) {
    if (pump) {
      WindowMessage message;
      if (messages.Peek(&message, true)) {
        if (message.message == WM_QUIT) {
          messages.PostQuit(static_cast<int>(message.first));  // the main loop must still see it
          return 0;
        }
        messages.Dispatch(message);
      }
      // The flag is not cleared here, so one already set ends the wait on the first pass. Without
      // pump it is not looked at and the full time passes.
      if (keyOrClick) return 1;
    }
    platform::SleepMs(0);
  }
  return 0;
}

uint32_t GetMouseKeyState() { return Platform().window.MouseKeyState(); }

void PumpPendingMessages() {
  auto& messages = platform::MainPump();
  WindowMessage message;
  // Peek without a buffer only asks whether a message waits, so the Get below does not block.
  while (messages.Peek(nullptr, false)) {
    if (!messages.Get(message)) {
      // Taking the quit message here would leave the main loop running for ever.
      messages.PostQuit(static_cast<int>(message.first));
      return;
    }
    messages.Dispatch(message);
  }
}
