#pragma once
// The OpenGL 3.3 core back end of the drawing device. Its context belongs to the window thread: it is
// created, made current and used there only. Null when the window has no OpenGL (e.g. the dummy
// video driver) or the context cannot be made.
#include <memory>

#include "gfx/present_params.h"
#include "gfx/render_device.h"
#include "platform/main_window.h"

std::unique_ptr<RenderDevice> CreateGlRenderDevice(platform::MainWindow& window, const PresentParams& params);
