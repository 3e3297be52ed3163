#pragma once
// A windowed OpenGL device on a new window of the current video driver, as the pixel tests and the
// frame benchmarks open it (header only: the benchmarks do not link the test support library).
#include <memory>

#include "gfx/gl_render_device.h"
#include "gfx/present_params.h"
#include "platform/main_window.h"

// Null when the window or an OpenGL context cannot be had. The device must go before the window,
// which holds its context.
inline std::unique_ptr<RenderDevice> OpenGlWindowDevice(platform::MainWindow& window, const char* title, int width,
                                                        int height) {
  platform::WindowSpec spec;
  spec.title = title;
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
