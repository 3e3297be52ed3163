#pragma once
// An OpenGL device on a window of SDL's "offscreen" video driver (Mesa's llvmpipe renders it), for
// the benchmarks that time real frames.
#include <cstdlib>
#include <memory>

#include "gfx/gl_render_device.h"
#include "gfx/present_params.h"
#include "platform/main_window.h"

// Opens the window and makes its device; null when the driver or an OpenGL context is missing. The
// device must go before the window, which holds its context.
inline std::unique_ptr<RenderDevice> OpenOffscreenGl(platform::MainWindow& window, int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::WindowSpec spec;
  spec.title = "bench";
  spec.width = width;
  spec.height = height;
  spec.fullscreen = false;
  if (!window.Create(spec)) return nullptr;
  PresentParams params;
  params.width = static_cast<uint32_t>(width);
  params.height = static_cast<uint32_t>(height);
  params.windowed = true;
  params.autoDepthStencil = true;
  params.depthFormat = DepthFormat::kD24S8;
  return CreateGlRenderDevice(window, params);
}
