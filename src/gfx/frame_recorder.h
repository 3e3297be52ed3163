#pragma once
// A device in front of the drawing device that keeps each frame's commands until the frame is
// presented, and then draws them only when they differ from the frame on the screen: a window at
// rest costs the processor the frame's own work, never the rasteriser's. A frame that draws the
// same picture (the same commands from the same device state, the same texture versions, over a
// back buffer it clears whole first) is not drawn again and not presented.
//
// The invariant that makes this exact: the device in front is always in the state the recorded
// commands leave it in. A frame that is not drawn is the same as the one drawn last, from the same
// state, so it would leave the same state; anything that must reach the device now (a read-back, a
// reset) first draws what is pending.
//
// A frame may mark its picture so far (MarkPicture: the map's terrain, grid and borders). When two
// frames in a row have the same commands up to the mark, the device keeps the picture there; a later
// frame with those commands again gets it put back with one copy (the colour, and the depth where
// its depth clears reached), its commands before the mark run for their states and uploads only.
// Each draw names the content version of the vertex buffer it reads, so a buffer written between
// two frames cannot make their commands look alike; a draw of bytes all uploaded earlier in its own
// frame is named by those uploads instead, so a batch refilled every frame (several times over, from
// its start) leaves equal frames equal.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "gfx/recorded_frame.h"
#include "gfx/render_device.h"

class FrameRecorder : public RenderDevice {
 public:
  explicit FrameRecorder(std::unique_ptr<RenderDevice> device);
  ~FrameRecorder() override;

  // How many frames were presented.
  uint64_t FramesShown() const { return framesShown_; }
  // How many frames had their marked picture put back instead of drawn.
  uint64_t PicturesPutBack() const { return picturesPutBack_; }
  // Draws every frame, the same or not (measurements of what a frame costs).
  void ShowEveryFrame(bool on) { showEveryFrame_ = on; }
  // For tests: draws the frame last presented again, every command of it (no kept picture), and
  // reads the back buffer back: what the frame shows drawn whole, to compare with the picture it
  // showed. Between frames only; empty within one, or when the device no longer stands in the
  // state that frame started from.
  std::vector<uint32_t> RedrawShownFrameWhole();

  ResultCode Reset(const PresentParams& params) override;
  void BeginScene() override;
  void EndScene() override;
  ResultCode Present() override;
  void Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
  void SetViewport(const Viewport& viewport) override;
  Viewport GetViewport() const override { return state_.viewport; }
  void BackBufferSize(uint32_t& width, uint32_t& height) const override { device_->BackBufferSize(width, height); }

  void SetRenderState(RenderState state, uint32_t value) override;
  void SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) override;
  void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
  void SetTexture(uint32_t stage, DeviceTexture* texture) override;
  void SetFVF(uint32_t fvf) override;
  void SetVertexShader(std::nullptr_t) override;
  void SetPixelShader(std::nullptr_t) override;
  void SetTransform(TransformState state, const glm::mat4& matrix) override;

  std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes) override;
  void SetStreamSource(VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
  void DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  ResultCode UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect, DeviceTexture* destination,
                           int destX, int destY) override;
  std::vector<uint32_t> ReadBackBuffer() override;
  const DeviceCaps& Caps() const override { return device_->Caps(); }

  bool SyncToDisplay(bool on) override { return device_->SyncToDisplay(on); }
  void ForgetShownFrame() override { mustShow_ = true; }
  void MarkPicture() override;

  ResultCode SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) override {
    return device_->SetCursorProperties(hotX, hotY, pixels);
  }
  void ShowCursor(bool show) override { device_->ShowCursor(show); }
  void SetCursorPosition(int x, int y) override { device_->SetCursorPosition(x, y); }

 private:
  class Buffer;
  friend class Buffer;

  // The device state the recorded commands have set; a value's top word says it was set at all.
  struct TrackedState {
    static constexpr uint32_t kRenderStates = 256, kSamplerStates = 16, kStageStates = 40, kStages = 3;
    static constexpr uint64_t kSet = uint64_t{1} << 32;
    std::array<uint64_t, kRenderStates> render{};
    std::array<std::array<uint64_t, kSamplerStates>, kTextureStages> sampler{};
    std::array<std::array<uint64_t, kStageStates>, kStages> stage{};
    std::array<glm::mat4, 3> transforms{};
    std::array<uint8_t, 3> transformSet{};
    Viewport viewport;
    uint64_t fvf = 0;
    uint32_t streamBuffer = 0, streamOffset = 0, streamStride = 0;
  };

  // Starts the frame's record with the state it starts from, before its first command.
  RecordedFrame& Record();
  void WriteState(RecordedFrame& frame) const;
  void PutTextureVersions(RecordedFrame& frame) const;
  // Draws what is recorded and not yet drawn.
  void DrawPending();
  // Runs a frame's commands [begin, end) on the device; with statesOnly, in place of a picture put
  // back, only the states and uploads: no clear, no draw.
  void Execute(const RecordedFrame& frame, size_t begin, size_t end, bool statesOnly = false);
  // Notes where a draw with the current states may write depth (a state never set counts as on).
  void NoteDepthWrite(RecordedFrame& frame) const;
  // Keeps the picture at the mark when the frame on the screen had the same one up to its mark.
  void KeepPictureAtMark();
  void UploadFrom(uint32_t bufferId, uint32_t offset, uint32_t size, uint32_t flags, const uint8_t* bytes);

  std::unique_ptr<RenderDevice> device_;
  TrackedState state_;
  std::array<DeviceTexturePtr, kTextureStages> bound_{};
  RecordedFrame current_, shown_;
  size_t drawnUpTo_ = 0;  // of current_
  bool mustShow_ = true;
  bool showEveryFrame_ = false;
  uint64_t framesShown_ = 0;
  RecordedFrame kept_;  // the frame whose picture up to its mark the device keeps
  bool pictureKept_ = false;
  bool pictureRefused_ = false;  // the device could not keep one: not asked again until a reset
  uint64_t picturesPutBack_ = 0;
  std::map<uint32_t, Buffer*> buffers_;
  uint64_t frameSerial_ = 0;  // moves with each frame's first command
  // What a draw names for the bytes it reads when this frame wrote them all (no buffer version).
  static constexpr uint32_t kWrittenThisFrame = UINT32_MAX;
  uint32_t nextBufferId_ = 1;
};
