#pragma once
// The device that draws nothing: it accepts every call and records what was drawn, locked, cleared
// and presented, so logic tests can check batching rules and coordinates without a GPU, and the
// program can run where there is no OpenGL.
#include <atomic>
#include <map>
#include <utility>

#include "gfx/render_device.h"

class NullRenderDevice : public RenderDevice {
 public:
  struct DrawRecord {
    uint32_t fvf = 0;
    uint32_t startVertex = 0;
    uint32_t primitiveCount = 0;
    uint32_t stride = 0;
    std::array<DeviceTexture*, kTextureStages> textures{};   // compare only: they may be freed since
    std::array<SurfaceDesc, kTextureStages> textureDescs{};  // what they were when drawn
    std::vector<uint8_t> vertexBytes;                        // the drawn vertices, empty when records are off
    Viewport viewport;
  };
  struct LockRecord {
    const VertexBuffer* buffer = nullptr;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t flags = 0;
  };
  struct ClearRecord {
    uint32_t flags = 0;
    uint32_t colour = 0;
    float z = 0;
    uint32_t stencil = 0;
  };

  NullRenderDevice(uint32_t width, uint32_t height, DeviceCaps caps = {});

  ResultCode Reset(const PresentParams&) override;
  void BeginScene() override { ++scenesBegun; }
  void EndScene() override { ++scenesEnded; }
  ResultCode Present() override;
  void Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
  void SetViewport(const Viewport& viewport) override { viewport_ = viewport; }
  Viewport GetViewport() const override { return viewport_; }
  void BackBufferSize(uint32_t& width, uint32_t& height) const override;

  void SetRenderState(RenderState state, uint32_t value) override;
  void SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) override;
  void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
  void SetTexture(uint32_t stage, DeviceTexture* texture) override;
  void SetFVF(uint32_t fvf) override { fvf_ = fvf; }
  void SetVertexShader(std::nullptr_t) override { ++shaderResets; }
  void SetPixelShader(std::nullptr_t) override { ++shaderResets; }
  void SetTransform(TransformState state, const glm::mat4& matrix) override;

  std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes) override;
  void SetStreamSource(VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
  void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  ResultCode UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect, DeviceTexture* destination,
                           int destX, int destY) override;
  std::vector<uint32_t> ReadBackBuffer() override;
  const DeviceCaps& Caps() const override { return caps_; }

  ResultCode SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) override;
  void ShowCursor(bool show) override { cursorShown = show; }
  void SetCursorPosition(int x, int y) override;

  // Queries of the recorded state; 0 for a state never set.
  uint32_t RenderStateValue(RenderState state) const;
  uint32_t SamplerStateValue(uint32_t stage, SamplerState state) const;
  uint32_t StageStateValue(uint32_t stage, TextureStageState state) const;
  DeviceTexture* BoundTexture(uint32_t stage) const {
    return stage < kTextureStages ? textures_[stage].get() : nullptr;
  }
  const glm::mat4& Transform(TransformState state) const;
  void ForgetRecords();

  bool keepVertexBytes = true;  // off for benchmarks: draws are counted but not copied
  std::vector<DrawRecord> draws;
  std::vector<LockRecord> locks;
  std::vector<ClearRecord> clears;
  uint32_t resets = 0, failResets = 0, scenesBegun = 0, scenesEnded = 0, presents = 0, shaderResets = 0;
  uint32_t cursorHotX = 0, cursorHotY = 0;
  bool cursorShown = false;
  std::atomic<int> cursorX{0}, cursorY{0};  // written by the cursor thread

 private:
  friend class NullVertexBuffer;
  uint32_t width_, height_;
  DeviceCaps caps_;
  Viewport viewport_;
  uint32_t fvf_ = 0;
  VertexBuffer* stream_ = nullptr;
  uint32_t streamOffset_ = 0, streamStride_ = 0;
  std::array<DeviceTexturePtr, kTextureStages> textures_{};
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> states_;  // (kind << 8 | stage, code) -> value
  std::map<uint32_t, glm::mat4> transforms_;
};
