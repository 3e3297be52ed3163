#pragma once
// The presentation parameters of the device and the display checks they are chosen with. The checks
// are an interface so that the choices (format candidates, adapter fall-back, depth format, first-run
// adjustments) can be tested with any answers.
#include <cstdint>

#include "gfx/device_texture.h"
#include "gfx/render_state_codes.h"

struct PresentParams {
  uint32_t width = 0;
  uint32_t height = 0;
  TextureFormat backBufferFormat = TextureFormat::kUnknown;
  uint32_t backBufferCount = 0;  // 0 = one back buffer
  uint32_t multisampleType = 0;
  bool windowed = false;
  bool autoDepthStencil = false;
  DepthFormat depthFormat = DepthFormat::kNone;
  uint32_t refreshRate = 0;
};

class DisplayChecks {
 public:
  virtual ~DisplayChecks() = default;
  // Whether the adapter can show a back buffer of this format, windowed or full screen.
  virtual bool CheckDeviceType(uint32_t adapter, TextureFormat format, bool windowed) = 0;
  // Whether a depth format can be made and used with this back-buffer format.
  virtual bool CheckDepthFormat(uint32_t adapter, TextureFormat backBufferFormat, DepthFormat depth) = 0;
  // The format of the display mode (the windowed back-buffer format).
  virtual TextureFormat DisplayFormat() = 0;
  virtual void ScreenSize(int& width, int& height) = 0;
  virtual void VirtualScreenSize(int& width, int& height) = 0;
  virtual uint64_t PhysicalMemory() = 0;
};

// The checks of this machine: one adapter; OpenGL shows every 16- and 32-bit back-buffer format
// (converting where needed) but not packed 24-bit pixels; depth buffers of 16 and 24 bits, the latter
// with or without 8 stencil bits.
DisplayChecks& SystemDisplayChecks();

// The stencil bits a depth format carries.
int StencilBitsOf(DepthFormat format);
