#include "gfx/graphics.h"

#include <SDL.h>
#include <GL/gl.h>

#include "app/app_settings.h"
#include "app/debug_trace.h"
#include "app/platform_object.h"
#include "platform/tick_count.h"

CGraphics& Graphics() {
  static CGraphics graphics;
  return graphics;
}

ResultCode CGraphics::Init(bool fullscreenMode) {
  CPlatform& platformObject = Platform();
  wantOpenGl_ = true;
  if (!platformObject.CreateMainWindow()) {
    // No OpenGL in this video driver: a window without it, drawn by the null back end.
    wantOpenGl_ = false;
    if (!platformObject.CreateMainWindow()) return kResultFail;
  }
  fullscreen = fullscreenMode ? 1 : 0;

  CApp& app = App();
  int desktopWidth = 0, desktopHeight = 0;
  platform::MainWindow::DesktopSize(desktopWidth, desktopHeight);
  width = app.displayWidth > 0 ? app.displayWidth : desktopWidth;
  height = app.displayHeight > 0 ? app.displayHeight : desktopHeight;
  SetWindowMode();

  backend_ = Backend::kNull;
  if (wantOpenGl_) {
    glContext_ = SDL_GL_CreateContext(platformObject.window.Handle());
    if (glContext_) {
      backend_ = Backend::kOpenGl;
      SDL_GL_SetSwapInterval(0);
    } else {
      DebugTrace("no OpenGL context (%s): drawing nothing\n", SDL_GetError());
    }
  }
  platformObject.clientRect = platformObject.window.ClientRect();
  platformObject.windowRect = platformObject.window.WindowRect();
  platformObject.clientOrigin = {platformObject.windowRect.left, platformObject.windowRect.top};
  platformObject.clientFarCorner = {platformObject.clientOrigin.x + platformObject.clientRect.right,
                                    platformObject.clientOrigin.y + platformObject.clientRect.bottom};
  frameTick = platform::GetTickCount();
  return kResultOk;
}

void CGraphics::SetWindowMode() {
  SDL_Window* window = Platform().window.Handle();
  if (!window) return;
  if (fullscreen) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void CGraphics::Shutdown() {
  Platform().ClipCursorToWindow(nullptr, false, false);
  Platform().FreeFonts();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  glContext_ = nullptr;
  backend_ = Backend::kNone;
  Platform().DestroyMainWindow();
}

ResultCode CGraphics::ResetDevice() {
  if (backend_ == Backend::kNone) return kResultOk;
  Platform().ReleaseFontBuffers();
  Platform().CreateFontBuffers();
  return kResultOk;
}

void CGraphics::BeginScene() {
  ++scenesBegun;
  if (backend_ == Backend::kOpenGl) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Platform().window.Handle(), &w, &h);
    glViewport(0, 0, w, h);
  }
}

void CGraphics::Clear() {
  Platform().FlushFontText();
  ++clears;
  if (backend_ == Backend::kOpenGl) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
}

void CGraphics::EndScene() { Platform().FlushFontText(); }

ResultCode CGraphics::Present() {
  ++presents;
  if (backend_ == Backend::kOpenGl) SDL_GL_SwapWindow(Platform().window.Handle());
  return kResultOk;
}

void CGraphics::DrawBlankFrame() {
  BeginScene();
  Clear();
  EndScene();
  Present();
}
