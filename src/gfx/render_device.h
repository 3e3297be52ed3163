#pragma once
// The drawing device the graphics layer talks to: scenes, clears, viewports, fixed-function states,
// bound textures, dynamic vertex buffers, transforms and the hardware cursor. The OpenGL back end
// draws with it; the null back end records what was asked. All calls but SetCursorPosition belong
// to the window thread.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "gfx/device_texture.h"
#include "gfx/render_state_codes.h"
#include "platform/cursor_device.h"
#include "platform/main_window.h"
#include "platform/result_codes.h"

struct Viewport {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
  bool operator==(const Viewport&) const = default;
};

struct DeviceCaps {
  uint32_t maxTextureSide = 2048;
  bool s3tcTextures = false;
  bool colourCursor = false;
  uint32_t vendorId = 0;                         // PCI vendor id of the adapter, 0 when unknown
  uint64_t availableTextureMemory = 256u << 20;  // bytes
};

// One recorded state set; a state block is a list of them applied in order.
struct StateSet {
  enum class Kind : uint8_t { kRender, kSampler, kTextureStage };
  Kind kind = Kind::kRender;
  uint32_t stage = 0;
  uint32_t code = 0;
  uint32_t value = 0;
};

class RenderDevice;

class StateBlock {
 public:
  StateBlock& Render(RenderState state, uint32_t value);
  StateBlock& Sampler(uint32_t stage, SamplerState state, uint32_t value);
  StateBlock& Stage(uint32_t stage, TextureStageState state, uint32_t value);
  void Apply(RenderDevice& device) const;
  const std::vector<StateSet>& Sets() const { return sets_; }

 private:
  std::vector<StateSet> sets_;
};

// A dynamic, write-only vertex buffer. Lock hands out the bytes of [offset, offset + size):
// lock_flags::kDiscard promises nothing drawn before is needed any more, kNoOverwrite that the bytes
// asked for are not used by an earlier draw. Null when the range lies outside the buffer.
class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;
  virtual uint32_t Size() const = 0;
  virtual uint8_t* Lock(uint32_t offset, uint32_t size, uint32_t flags) = 0;
  virtual void Unlock() = 0;
};

// The device is also the cursor device of the hardware cursor (CursorDevice): the image, the
// visibility and the position, the last one set from the cursor thread.
class RenderDevice : public CursorDevice {
 public:
  static constexpr uint32_t kTextureStages = 2;

  ~RenderDevice() override = default;

  // Renews the device with new presentation parameters after it was lost.
  virtual ResultCode Reset(const struct PresentParams& params) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual ResultCode Present() = 0;
  // flags: clear_flags bits; colour ARGB.
  virtual void Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) = 0;
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual Viewport GetViewport() const = 0;
  virtual void BackBufferSize(uint32_t& width, uint32_t& height) const = 0;

  virtual void SetRenderState(RenderState state, uint32_t value) = 0;
  virtual void SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) = 0;
  virtual void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) = 0;
  // The device keeps a bound texture alive until another one (or null) is bound on the stage.
  virtual void SetTexture(uint32_t stage, DeviceTexture* texture) = 0;
  virtual void SetFVF(uint32_t fvf) = 0;
  // Only the fixed-function pipeline exists: these set "no shader".
  virtual void SetVertexShader(std::nullptr_t) = 0;
  virtual void SetPixelShader(std::nullptr_t) = 0;
  virtual void SetTransform(TransformState state, const glm::mat4& matrix) = 0;

  virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes) = 0;
  virtual void SetStreamSource(VertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
  // Draws primitiveCount triangles from vertex startVertex of the stream source, in the set FVF.
  virtual void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;

  // Copies a rectangle of an uncompressed surface to a point of another one, or of the back buffer
  // when destination is null; kResultBadArgument when either rectangle leaves its surface.
  virtual ResultCode UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect,
                                   DeviceTexture* destination, int destX, int destY) = 0;
  // The back buffer as ARGB words, top row first.
  virtual std::vector<uint32_t> ReadBackBuffer() = 0;

  virtual const DeviceCaps& Caps() const = 0;

  // Whether presenting waits for the display's refresh; true when the device could turn it on.
  virtual bool SyncToDisplay(bool /*on*/) { return false; }
  // The window lost its picture (uncovered, resized): the next frame is presented even when it draws
  // what the last one drew.
  virtual void ForgetShownFrame() {}

  // The frame's picture so far is likely to be drawn again by the next frames. A device that keeps
  // frames (frame_recorder.h) may then keep it and put it back instead of drawing its commands; it
  // tells the device it draws through where the mark falls.
  virtual void MarkPicture() {}
  // Keeps a copy of the whole back buffer's colour, and of its depth inside depthArea (none: no
  // depth), on the device; false when the device cannot.
  virtual bool KeepPicture(const Viewport* /*depthArea*/) { return false; }
  // Puts the copy KeepPicture made back: the whole back buffer's colour and the depth inside
  // depthArea (the area it was kept with), viewport and scissor aside.
  virtual void PutBackPicture(const Viewport* /*depthArea*/) {}
};

// Copies a rectangle between uncompressed surfaces in memory (both back ends use it for surfaces
// that are not the back buffer).
ResultCode CopySurfaceRect(const DeviceTexture& source, const platform::Rect* sourceRect, DeviceTexture& destination,
                           int destX, int destY);
