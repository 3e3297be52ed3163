#pragma once
// The graphics device: it opens the main window, sizes it for windowed or full-screen play and
// draws frames. An OpenGL back end draws into the window; where no OpenGL exists (for example the
// dummy video driver) the null back end accepts every call and counts what was drawn.
#include <cstdint>

#include "platform/result_codes.h"

class CGraphics {
 public:
  enum class Backend { kNone, kOpenGl, kNull };

  // Opens the window and the device; kResultFail when the window cannot be opened.
  ResultCode Init(bool fullscreenMode);
  void Shutdown();
  // Renews the device after the window was deactivated; 0 or a failure code.
  ResultCode ResetDevice();

  void BeginScene();
  void Clear();
  void EndScene();
  ResultCode Present();
  // One whole frame of opaque black: scene begin, clear, scene end, present.
  void DrawBlankFrame();

  bool WantsOpenGlWindow() const { return wantOpenGl_; }
  void HideDeviceCursor() { deviceCursorShape = -2; }
  void SetDeviceCursorShape(int shape) {
    if (shape >= 0) deviceCursorShape = shape;
    else if (deviceCursorShape == -2) deviceCursorShape = 0;
  }
  void ForgetCachedTexture() { cachedTexture = -1; }

  Backend backend() const { return backend_; }
  bool IsReady() const { return backend_ != Backend::kNone; }

  int fullscreen = 1;
  int width = 0;
  int height = 0;
  uint32_t frameTick = 0;
  int deviceCursorShape = 0;  // -2 hidden
  int cachedTexture = -1;
  // What the frames did, for tests and the null back end.
  uint32_t scenesBegun = 0;
  uint32_t clears = 0;
  uint32_t presents = 0;

 private:
  void SetWindowMode();
  Backend backend_ = Backend::kNone;
  bool wantOpenGl_ = true;
  void* glContext_ = nullptr;
};

// The one graphics device of the program.
CGraphics& Graphics();
