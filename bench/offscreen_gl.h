#pragma once
// An OpenGL device on a window of SDL's "offscreen" video driver (Mesa's llvmpipe renders it), for
// the benchmarks that time real frames.
#include <cstdlib>
#include <memory>

#include "shell_support/offscreen_gl_device.h"

// Opens the window and makes its device; null when the driver or an OpenGL context is missing. The
// device must go before the window, which holds its context.
inline std::unique_ptr<RenderDevice> OpenOffscreenGl(platform::MainWindow& window, int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return OpenGlWindowDevice(window, "bench", width, height);
}
