/*
 * Carries out device calls in memory. Setters store their values in maps and members, and a draw
 * copies the current stream, texture, FVF and viewport settings into a record that can be read
 * back later. Those settings must therefore be made before the draw that should show them, because
 * later changes do not reach an existing record. Vertex buffers are plain byte arrays that log
 * each granted lock on the device that made them.
 */
#include "gfx/null_render_device.h"

#include <cstring>

namespace {

// The stage fills the low eight bits and the kind sits above them, so stages below 256 never mix
// with another kind: kind value 2 with stage 1 gives 2 * 256 + 1 = 513.
uint32_t StateKey(StateSet::Kind kind, uint32_t stage) { return (static_cast<uint32_t>(kind) << 8) | stage; }

}  // namespace

class NullVertexBuffer : public VertexBuffer {
 public:
  // The bytes start as zeros. The device is held by reference and Lock writes to it, so it must
  // outlive the buffer.
  NullVertexBuffer(NullRenderDevice& device, uint32_t bytes) : device_(device), bytes_(bytes) {}
  uint32_t Size() const override { return static_cast<uint32_t>(bytes_.size()); }
  uint8_t* Lock(uint32_t offset, uint32_t size, uint32_t flags) override {
    // The sum is made in 64 bits because in 32 bits offset 0xFFFFFFFF plus size 2 would wrap to 1
    // and pass. A refused lock returns null and leaves no record.
    if (static_cast<uint64_t>(offset) + size > bytes_.size()) return nullptr;
    device_.locks.push_back({this, offset, size, flags});
    return bytes_.data() + offset;
  }
  // Lock hands out the storage itself, so written bytes are already in place.
  void Unlock() override {}
  const uint8_t* Bytes() const { return bytes_.data(); }

 private:
  NullRenderDevice& device_;
  std::vector<uint8_t> bytes_;
};

NullRenderDevice::NullRenderDevice(uint32_t width, uint32_t height, DeviceCaps caps)
    : width_(width), height_(height), caps_(caps) {
  viewport_ = {0, 0, width, height, 0.0f, 1.0f};
}

// failResets is the number of coming resets that fail: with 2, two calls fail and the third
// succeeds, and all three are counted. The parameters are ignored, so the back buffer keeps its
// constructed size.
ResultCode NullRenderDevice::Reset(const PresentParams&) {
  ++resets;
  if (failResets == 0) return kResultOk;
  --failResets;
  return kResultFail;
}

ResultCode NullRenderDevice::Present() {
  ++presents;
  return kResultOk;
}

void NullRenderDevice::Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
  clears.push_back({flags, colour, z, stencil});
}

void NullRenderDevice::BackBufferSize(uint32_t& width, uint32_t& height) const {
  width = width_;
  height = height_;
}

void NullRenderDevice::SetRenderState(RenderState state, uint32_t value) {
  states_[{StateKey(StateSet::Kind::kRender, 0), static_cast<uint32_t>(state)}] = value;
}

void NullRenderDevice::SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) {
  states_[{StateKey(StateSet::Kind::kSampler, stage), static_cast<uint32_t>(state)}] = value;
}

void NullRenderDevice::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
  states_[{StateKey(StateSet::Kind::kTextureStage, stage), static_cast<uint32_t>(state)}] = value;
}

uint32_t NullRenderDevice::RenderStateValue(RenderState state) const {
  // Uses find because operator[] would insert an entry, which a const query cannot do.
  auto it = states_.find({StateKey(StateSet::Kind::kRender, 0), static_cast<uint32_t>(state)});
  return it == states_.end() ? 0 : it->second;
}

uint32_t NullRenderDevice::SamplerStateValue(uint32_t stage, SamplerState state) const {
  auto it = states_.find({StateKey(StateSet::Kind::kSampler, stage), static_cast<uint32_t>(state)});
  return it == states_.end() ? 0 : it->second;
}

uint32_t NullRenderDevice::StageStateValue(uint32_t stage, TextureStageState state) const {
  auto it = states_.find({StateKey(StateSet::Kind::kTextureStage, stage), static_cast<uint32_t>(state)});
  return it == states_.end() ? 0 : it->second;
}

void NullRenderDevice::SetTexture(uint32_t stage, DeviceTexture* texture) {
  if (stage >= kTextureStages) return;
  // Takes a share, so a bound texture lives at least until its stage is set again. The texture
  // must already be owned by a shared_ptr for shared_from_this to work.
  textures_[stage] = texture ? texture->shared_from_this() : nullptr;
}

void NullRenderDevice::SetTransform(TransformState state, const glm::mat4& matrix) {
  transforms_[static_cast<uint32_t>(state)] = matrix;
}

const glm::mat4& NullRenderDevice::Transform(TransformState state) const {
  static const glm::mat4 identity(1.0f);
  auto it = transforms_.find(static_cast<uint32_t>(state));
  return it == transforms_.end() ? identity : it->second;
}

std::unique_ptr<VertexBuffer> NullRenderDevice::CreateVertexBuffer(uint32_t bytes) {
  return std::make_unique<NullVertexBuffer>(*this, bytes);
}

// The buffer is not owned: it must stay alive while draws copy vertex bytes from it.
void NullRenderDevice::SetStreamSource(VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  stream_ = buffer;
  streamOffset_ = offset;
  streamStride_ = stride;
}

void NullRenderDevice::DrawPrimitive(PrimitiveType, uint32_t startVertex, uint32_t primitiveCount) {
  DrawRecord record;
  record.fvf = fvf_;
  record.startVertex = startVertex;
  record.primitiveCount = primitiveCount;
  record.stride = streamStride_;
  record.textures = {textures_[0].get(), textures_[1].get()};
  for (uint32_t stage = 0; stage < kTextureStages; ++stage)
    if (textures_[stage]) record.textureDescs[stage] = textures_[stage]->Desc();
  record.viewport = viewport_;
  if (keepVertexBytes && stream_) {
    // Three vertices are copied per primitive. With stream offset 48, stride 24, start vertex 6
    // and 2 primitives, begin is 48 + 144 = 192 and size is 144, so the buffer needs at least 336
    // bytes. If it is shorter, the draw is still recorded, with no vertex bytes.
    const uint64_t begin = streamOffset_ + static_cast<uint64_t>(startVertex) * streamStride_;
    const uint64_t size = static_cast<uint64_t>(primitiveCount) * 3 * streamStride_;
    if (begin + size <= stream_->Size()) {
      // The cast holds only for buffers made by CreateVertexBuffer of this class.
      const uint8_t* bytes = static_cast<NullVertexBuffer*>(stream_)->Bytes() + begin;
      record.vertexBytes.assign(bytes, bytes + size);
    }
  }
  draws.push_back(std::move(record));
}

ResultCode NullRenderDevice::UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect,
                                           DeviceTexture* destination, int destX, int destY) {
  // A real destination gets its pixels changed; a null one is accepted with nothing copied.
  if (destination) return CopySurfaceRect(source, sourceRect, *destination, destX, destY);
  return kResultOk;
}

std::vector<uint32_t> NullRenderDevice::ReadBackBuffer() {
  // The result is opaque black at the constructed size, whatever was cleared or drawn.
  return std::vector<uint32_t>(static_cast<size_t>(width_) * height_, 0xFF000000u);
}

ResultCode NullRenderDevice::SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels&) {
  // A hot spot outside the cursor square is refused before anything is stored, so the previous one
  // stays.
  if (hotX >= kCursorSide || hotY >= kCursorSide) return kResultBadArgument;
  cursorHotX = hotX;
  cursorHotY = hotY;
  return kResultOk;
}

void NullRenderDevice::SetCursorPosition(int x, int y) {
  cursorX = x;
  cursorY = y;
}

// Empties the three lists only; the counters, bound textures and states keep their values.
void NullRenderDevice::ForgetRecords() {
  draws.clear();
  locks.clear();
  clears.clear();
}
