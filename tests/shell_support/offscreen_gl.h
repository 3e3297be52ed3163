#pragma once
// A real OpenGL device without a display: a window of SDL's "offscreen" video driver (Mesa's
// llvmpipe renders it), for tests that read back the frames they draw. Use it in a test program of
// its own, before anything else starts SDL's video with another driver.
#include <memory>

#include "gfx/render_device.h"
#include "platform/main_window.h"
#include "support/scoped_environment.h"

class OffscreenGl {
 public:
  OffscreenGl(int width, int height);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // The device, once; null when the driver or an OpenGL context was missing. It must be released
  // before this object, whose window holds its context.
  std::unique_ptr<RenderDevice> TakeDevice() { return std::move(device_); }

 private:
  ScopedEnvironment driver_{"SDL_VIDEODRIVER", "offscreen"};
  platform::MainWindow window_;
  std::unique_ptr<RenderDevice> device_;
};
