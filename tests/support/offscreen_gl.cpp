/*
 * Opens a windowed platform window and builds a GL render device with a depth and stencil buffer
 * on it.
 */
#include "support/offscreen_gl.h"

#include "gfx/gl_render_device.h"
#include "gfx/present_params.h"

OffscreenGl::OffscreenGl(int width, int height) {
  platform::WindowSpec spec;
  spec.title = "offscreen";
  spec.width = width;
  spec.height = height;
  spec.fullscreen = false;
  // When the window cannot be made there is nothing to draw on, so `device_` stays empty.
  if (!window_.Create(spec)) return;
  PresentParams params;
  params.width = static_cast<uint32_t>(width);
  params.height = static_cast<uint32_t>(height);
  params.windowed = true;
  params.autoDepthStencil = true;
  params.depthFormat = DepthFormat::kD24S8;
  device_ = CreateGlRenderDevice(window_, params);
}

// The device (when still here) goes before the window that holds its context.
OffscreenGl::~OffscreenGl() {
  device_.reset();
  window_.Destroy();
}
