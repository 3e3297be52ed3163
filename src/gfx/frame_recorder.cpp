/*
 * Turns device calls into a byte record and replays that record on the device behind. Each state
 * or draw call goes through Record, appends an op and its operands to current_, and mirrors states
 * in state_ and bound_, from which the next frame's opening snapshot is written. Present compares
 * current_ with shown_ and either drops it or runs what remains through DrawPending and Execute,
 * then makes it the new shown_. Buffer hands out shadow memory and records its bytes on Unlock.
 * Execute must take operands in exactly the order and sizes the recording methods put them.
 */
#include "gfx/frame_recorder.h"

#include <algorithm>

namespace {

using Op = RecordedFrame::Op;

// Gives the slot in state_.transforms, also written as the op's operand; whatever is neither view
// nor projection shares slot 2, which TransformOfIndex turns into kWorld.
int TransformIndex(TransformState state) {
  switch (state) {
    case TransformState::kView:
      return 0;
    case TransformState::kProjection:
      return 1;
    default:
      return 2;
  }
}

TransformState TransformOfIndex(int index) {
  return index == 0 ? TransformState::kView : index == 1 ? TransformState::kProjection : TransformState::kWorld;
}

}  // namespace

// A vertex buffer whose bytes go to the device's own buffer when the frame that wrote them is drawn.
class FrameRecorder::Buffer : public VertexBuffer {
 public:
  // Registers itself under its id, since the record names buffers by id and Execute looks them up
  // only when replaying.
  Buffer(FrameRecorder& owner, uint32_t id, std::unique_ptr<VertexBuffer> inner)
      : owner_(owner), id_(id), inner_(std::move(inner)), shadow_(inner_->Size()) {
    owner_.buffers_[id_] = this;
  }
  // Once the id is gone, replayed uploads to it are dropped and streams naming it are bound as
  // null.
  ~Buffer() override { owner_.buffers_.erase(id_); }
  uint32_t Size() const override { return static_cast<uint32_t>(shadow_.size()); }
  uint8_t* Lock(uint32_t offset, uint32_t size, uint32_t flags) override {
    // Added in 64 bits so that the sum cannot wrap: offset 4294967295 with size 2 gives 4294967297
    // and is refused.
    if (static_cast<uint64_t>(offset) + size > shadow_.size()) return nullptr;
    lockOffset_ = offset;
    lockSize_ = size;
    lockFlags_ = flags;
    return shadow_.data() + offset;
  }
  void Unlock() override {
    ++version_;
    // Taken before NoteWritten, because opening a frame moves frameSerial_ and the run must carry
    // the new serial.
    RecordedFrame& frame = owner_.Record();
    NoteWritten(lockOffset_, lockOffset_ + lockSize_);
    frame.Put(Op::kUpload);
    frame.PutValue(id_);
    frame.PutValue(lockOffset_);
    frame.PutValue(lockSize_);
    frame.PutValue(lockFlags_);
    frame.PutBytes(shadow_.data() + lockOffset_, lockSize_);
  }
  uint32_t Id() const { return id_; }
  // Moves with every upload. A draw of bytes uploaded in its own frame names those uploads instead
  // (the frame's record holds their bytes), so only a draw of bytes kept from an earlier frame names
  // the version, and the buffers kept from frame to frame upload only bytes that changed: telling an
  // upload of the same bytes apart would cost a copy and a comparison of every upload.
  uint32_t Version() const { return version_; }
  // Whether every byte of [begin, end) was written by an upload of the frame being recorded.
  bool WrittenThisFrame(uint64_t begin, uint64_t end) const {
    return writtenFrame_ == owner_.frameSerial_ && begin >= writtenBegin_ && end <= writtenEnd_;
  }
  VertexBuffer& Inner() { return *inner_; }

 private:
  FrameRecorder& owner_;
  uint32_t id_;
  std::unique_ptr<VertexBuffer> inner_;
  std::vector<uint8_t> shadow_;
  // Keeps a run of bytes written in this frame: a write that touches it joins it, one apart
  // replaces it (the run stays bytes that were written, if not all of them).
  void NoteWritten(uint64_t begin, uint64_t end) {
    // For example, [0, 96) then [96, 192) join into [0, 192); a write of [300, 400) then replaces
    // that run, and a later draw of [0, 96) names the version instead.
    if (writtenFrame_ != owner_.frameSerial_ || begin > writtenEnd_ || end < writtenBegin_) {
      writtenFrame_ = owner_.frameSerial_;
      writtenBegin_ = begin;
      writtenEnd_ = end;
      return;
    }
    writtenBegin_ = std::min(writtenBegin_, begin);
    writtenEnd_ = std::max(writtenEnd_, end);
  }

  uint32_t lockOffset_ = 0, lockSize_ = 0, lockFlags_ = 0;
  uint32_t version_ = 0;
  // The run is half-open. Serial 0 matches no frame, since Record counts up before a frame's first
  // command.
  uint64_t writtenFrame_ = 0, writtenBegin_ = 0, writtenEnd_ = 0;
};

FrameRecorder::FrameRecorder(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
  // GetViewport answers from state_, so the device's own viewport is copied in before any call
  // sets one.
  state_.viewport = device_->GetViewport();
}

FrameRecorder::~FrameRecorder() = default;

// An empty record means that no frame is open. Callers take the record before they change state_
// or bound_, or the snapshot would already hold the first command's effect and no longer describe
// the state the frame started from.
RecordedFrame& FrameRecorder::Record() {
  if (current_.Empty()) {
    ++frameSerial_;
    current_.Put(Op::kState);
    WriteState(current_);
  }
  return current_;
}

void FrameRecorder::WriteState(RecordedFrame& frame) const {
  uint32_t width = 0, height = 0;
  // The back buffer's size is part of the snapshot, so a change of size alone makes two records
  // differ.
  device_->BackBufferSize(width, height);
  frame.PutValue(width);
  frame.PutValue(height);
  frame.PutBytes(state_.render.data(), sizeof state_.render);
  frame.PutBytes(state_.sampler.data(), sizeof state_.sampler);
  frame.PutBytes(state_.stage.data(), sizeof state_.stage);
  for (size_t i = 0; i < state_.transforms.size(); ++i) {
    // An unset transform takes only its flag byte; a set one adds its matrix, so the snapshot's
    // length varies.
    frame.PutValue(state_.transformSet[i]);
    if (state_.transformSet[i]) frame.PutBytes(&state_.transforms[i], sizeof(glm::mat4));
  }
  frame.PutValue(state_.viewport);
  frame.PutValue(state_.fvf);
  frame.PutValue(state_.streamBuffer);
  frame.PutValue(state_.streamOffset);
  frame.PutValue(state_.streamStride);
  for (const DeviceTexturePtr& texture : bound_) frame.PutTexture(texture.get());
}

ResultCode FrameRecorder::Reset(const PresentParams& params) {
  // Runs the pending commands before the device is reset; the record is not cleared, and the frame
  // goes on in it.
  DrawPending();
  const ResultCode result = device_->Reset(params);
  state_.viewport = device_->GetViewport();
  mustShow_ = true;
  pictureKept_ = pictureRefused_ = false;  // the back buffer may have another size
  kept_.Clear();
  return result;
}

// The device's scene start only lets go of textures freed since; it draws nothing.
void FrameRecorder::BeginScene() { device_->BeginScene(); }

// Recorded, unlike BeginScene, so that the device gets it after the frame's draws, and not at all
// when the frame is dropped.
void FrameRecorder::EndScene() { Record().Put(Op::kEndScene); }

ResultCode FrameRecorder::Present() {
  // A partly drawn frame has already changed the back buffer, and one without a whole clear first
  // depends on what the buffer held before, so neither may be dropped.
  const bool same = drawnUpTo_ == 0 && !mustShow_ && !showEveryFrame_ && !current_.Empty() &&
                    current_.wholeClearFirst && current_.SameAs(shown_);
  if (same) {
    // shown_ is kept, as it still describes the picture on the screen.
    current_.Clear();
    return kResultOk;
  }
  DrawPending();
  const ResultCode result = device_->Present();
  std::swap(shown_, current_);
  current_.Clear();
  drawnUpTo_ = 0;
  mustShow_ = false;
  ++framesShown_;
  return result;
}

void FrameRecorder::Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kClear);
  frame.PutValue(flags);
  frame.PutValue(colour);
  frame.PutValue(z);
  frame.PutValue(stencil);
  uint32_t width = 0, height = 0;
  device_->BackBufferSize(width, height);
  const Viewport& v = state_.viewport;
  // On an 800 by 600 back buffer, a viewport at 0,0 of 800 by 600 is whole, one at 0,10 is not; a
  // target clear that follows a draw is not counted either.
  const bool whole = v.x == 0 && v.y == 0 && v.width >= width && v.height >= height;
  if ((flags & clear_flags::kTarget) && whole && !frame.drawn) frame.wholeClearFirst = true;
  if (flags & clear_flags::kStencil) frame.depthElsewhere = true;  // a kept picture holds no stencil
  if (flags & clear_flags::kZBuffer) {
    // Only one depth rectangle can be kept with a picture, so a second depth clear over another
    // area rules keeping out.
    if (frame.depthCleared && !(v == frame.depthArea)) frame.depthElsewhere = true;
    frame.depthCleared = true;
    frame.depthArea = v;
  }
}

void FrameRecorder::SetViewport(const Viewport& viewport) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kViewport);
  frame.PutValue(viewport);
  state_.viewport = viewport;
}

void FrameRecorder::SetRenderState(RenderState state, uint32_t value) {
  RecordedFrame& frame = Record();
  const auto code = static_cast<uint32_t>(state);
  frame.Put(Op::kRenderState);
  frame.PutValue(code);
  frame.PutValue(value);
  // The kSet bit tells a state set to 0 (stored as 4294967296) from one never set (0); codes from
  // 256 up are recorded but not mirrored.
  if (code < TrackedState::kRenderStates) state_.render[code] = TrackedState::kSet | value;
}

void FrameRecorder::SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) {
  RecordedFrame& frame = Record();
  const auto code = static_cast<uint32_t>(state);
  frame.Put(Op::kSamplerState);
  frame.PutValue(stage);
  frame.PutValue(code);
  frame.PutValue(value);
  if (stage < kTextureStages && code < TrackedState::kSamplerStates)
    state_.sampler[stage][code] = TrackedState::kSet | value;
}

void FrameRecorder::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
  RecordedFrame& frame = Record();
  const auto code = static_cast<uint32_t>(state);
  frame.Put(Op::kStageState);
  frame.PutValue(stage);
  frame.PutValue(code);
  frame.PutValue(value);
  if (stage < TrackedState::kStages && code < TrackedState::kStageStates)
    state_.stage[stage][code] = TrackedState::kSet | value;
}

void FrameRecorder::SetTexture(uint32_t stage, DeviceTexture* texture) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kTexture);
  frame.PutValue(stage);
  frame.PutTexture(texture);
  // Shares ownership while the texture is bound, so it must already be owned by a shared_ptr.
  if (stage < kTextureStages) bound_[stage] = texture != nullptr ? texture->shared_from_this() : nullptr;
}

void FrameRecorder::SetFVF(uint32_t fvf) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kFvf);
  frame.PutValue(fvf);
  state_.fvf = TrackedState::kSet | fvf;
}

void FrameRecorder::SetVertexShader(std::nullptr_t) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kShaders);
  frame.PutValue(uint8_t{0});
}

void FrameRecorder::SetPixelShader(std::nullptr_t) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kShaders);
  frame.PutValue(uint8_t{1});
}

void FrameRecorder::SetTransform(TransformState state, const glm::mat4& matrix) {
  RecordedFrame& frame = Record();
  const int index = TransformIndex(state);
  frame.Put(Op::kTransform);
  frame.PutValue(static_cast<uint8_t>(index));
  frame.PutBytes(&matrix, sizeof matrix);
  state_.transforms[static_cast<size_t>(index)] = matrix;
  state_.transformSet[static_cast<size_t>(index)] = 1;
}

std::unique_ptr<VertexBuffer> FrameRecorder::CreateVertexBuffer(uint32_t bytes) {
  std::unique_ptr<VertexBuffer> inner = device_->CreateVertexBuffer(bytes);
  if (!inner) return nullptr;
  // Ids start at 1, which leaves 0 to mean no buffer in SetStreamSource.
  return std::make_unique<Buffer>(*this, nextBufferId_++, std::move(inner));
}

void FrameRecorder::SetStreamSource(VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  RecordedFrame& frame = Record();
  // The cast holds only for buffers made by a recorder's CreateVertexBuffer.
  const uint32_t id = buffer != nullptr ? static_cast<Buffer*>(buffer)->Id() : 0;
  frame.Put(Op::kStream);
  frame.PutValue(id);
  frame.PutValue(offset);
  frame.PutValue(stride);
  state_.streamBuffer = id;
  state_.streamOffset = offset;
  state_.streamStride = stride;
}

void FrameRecorder::PutTextureVersions(RecordedFrame& frame) const {
  for (const DeviceTexturePtr& texture : bound_) frame.PutValue(texture != nullptr ? texture->Version() : 0u);
}

void FrameRecorder::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  RecordedFrame& frame = Record();
  frame.Put(Op::kDraw);
  frame.PutValue(static_cast<uint32_t>(type));
  frame.PutValue(startVertex);
  frame.PutValue(primitiveCount);
  PutTextureVersions(frame);
  // A draw names the bytes it reads: those all uploaded earlier in this frame are named by the
  // frame's own uploads (a batch refilled from its start every frame then reads the same in equal
  // frames); others by the buffer's version, which moves with every change.
  const auto stream = buffers_.find(state_.streamBuffer);
  uint32_t content = 0;
  if (stream != buffers_.end()) {
    // With offset 0, stride 24, start vertex 30 and 10 primitives this is bytes 720 to 1440; three
    // vertices are counted per primitive whatever the type.
    const uint64_t begin = state_.streamOffset + uint64_t{startVertex} * state_.streamStride;
    const uint64_t end = begin + uint64_t{primitiveCount} * 3 * state_.streamStride;
    content = stream->second->WrittenThisFrame(begin, end) ? kWrittenThisFrame : stream->second->Version();
  }
  frame.PutValue(content);
  frame.drawn = true;
  NoteDepthWrite(frame);
}

void FrameRecorder::NoteDepthWrite(RecordedFrame& frame) const {
  const auto on = [this](RenderState state) {
    const uint64_t value = state_.render[static_cast<uint32_t>(state)];
    return (value & TrackedState::kSet) == 0 || static_cast<uint32_t>(value) != 0;
  };
  if (!on(RenderState::kZEnable) || !on(RenderState::kZWriteEnable)) return;
  const Viewport& v = state_.viewport;
  const Viewport& area = frame.depthArea;
  // With depth cleared over 800 by 600 at 0,0, a 200 by 200 viewport at 100,100 is inside, while
  // at 700,100 it reaches 900 and is not; without a depth clear no draw is inside.
  const bool inside = frame.depthCleared && v.x >= area.x && v.y >= area.y && v.x + v.width <= area.x + area.width &&
                      v.y + v.height <= area.y + area.height;
  if (!inside) frame.depthElsewhere = true;
}

void FrameRecorder::MarkPicture() {
  RecordedFrame& frame = Record();
  frame.Put(Op::kPictureMark);
  // Measured after the op is written, so a replay up to the mark includes it; keepability is fixed
  // here, and later draws do not change it.
  frame.pictureMark = frame.Bytes().size();
  frame.pictureKeepable = frame.wholeClearFirst && !frame.depthElsewhere;
}

// Runs from Execute at the mark, when the back buffer holds just the marked picture. Waiting for
// two equal frames spares a copy of a picture that keeps changing.
void FrameRecorder::KeepPictureAtMark() {
  if (pictureRefused_ || !current_.SamePictureAs(shown_) || (pictureKept_ && current_.SamePictureAs(kept_))) return;
  pictureKept_ = device_->KeepPicture(current_.depthCleared ? &current_.depthArea : nullptr);
  if (pictureKept_) {
    kept_ = current_;
  } else {
    // A device that cannot keep the picture (its depth in a format the copy cannot take) is not
    // asked again, each resting frame, for a copy it then throws away.
    kept_.Clear();
    pictureRefused_ = true;
  }
}

std::vector<uint32_t> FrameRecorder::RedrawShownFrameWhole() {
  if (!current_.Empty()) return {};
  RecordedFrame now;
  now.Put(Op::kState);
  // Written to a local record and not through Record, which would open a new frame.
  WriteState(now);
  const std::span<const uint8_t> start = now.Bytes(), shown = shown_.Bytes();
  if (shown.size() < start.size() || !std::equal(start.begin(), start.end(), shown.begin())) return {};
  Execute(shown_, 0, shown.size());
  return device_->ReadBackBuffer();
}

ResultCode FrameRecorder::UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect,
                                        DeviceTexture* destination, int destX, int destY) {
  // Copies between surfaces are made in memory at once; only the back buffer waits for the frame.
  if (destination != nullptr) return device_->UpdateSurface(source, sourceRect, destination, destX, destY);
  RecordedFrame& frame = Record();
  frame.Put(Op::kCopyToBackBuffer);
  frame.PutTexture(&source);
  // Without the version, a source whose pixels changed would leave the record the same.
  frame.PutValue(source.Version());
  frame.PutValue(static_cast<uint8_t>(sourceRect != nullptr));
  frame.PutValue(sourceRect != nullptr ? *sourceRect : platform::Rect{});
  frame.PutValue(destX);
  frame.PutValue(destY);
  frame.drawn = true;
  // Given before the device has copied anything: it says only that the copy was recorded.
  return kResultOk;
}

// Leaves drawnUpTo_ above 0 when a frame is open, so Present will draw and show that frame even if
// it equals the last one.
std::vector<uint32_t> FrameRecorder::ReadBackBuffer() {
  DrawPending();
  return device_->ReadBackBuffer();
}

void FrameRecorder::DrawPending() {
  const size_t end = current_.Bytes().size();
  if (drawnUpTo_ >= end) return;
  // Only for a frame not yet begun on the device. With the mark at 5000 and the end at 8000, bytes
  // 0 to 5000 run for states and uploads, the picture is put back, and 5000 to 8000 are drawn.
  if (drawnUpTo_ == 0 && pictureKept_ && current_.SamePictureAs(kept_)) {
    Execute(current_, 0, current_.pictureMark, true);
    device_->PutBackPicture(current_.depthCleared ? &current_.depthArea : nullptr);
    ++picturesPutBack_;
    drawnUpTo_ = current_.pictureMark;
  }
  Execute(current_, drawnUpTo_, end);
  drawnUpTo_ = end;
}

void FrameRecorder::UploadFrom(uint32_t bufferId, uint32_t offset, uint32_t size, uint32_t flags,
                               const uint8_t* bytes) {
  const auto found = buffers_.find(bufferId);
  if (found == buffers_.end()) return;
  uint8_t* target = found->second->Inner().Lock(offset, size, flags);
  if (target == nullptr) return;
  std::copy(bytes, bytes + size, target);
  found->second->Inner().Unlock();
}

void FrameRecorder::Execute(const RecordedFrame& frame, size_t begin, size_t end, bool statesOnly) {
  RecordedFrameReader in(frame, begin);
  RenderDevice& device = *device_;
  while (!in.AtEnd(end)) {
    switch (in.TakeOp()) {
      case Op::kState: {
        // The state the device is already in; its size depends on which transforms were set.
        in.TakeBytes(2 * sizeof(uint32_t) + sizeof state_.render + sizeof state_.sampler + sizeof state_.stage);
        for (size_t i = 0; i < state_.transforms.size(); ++i)
          if (in.Take<uint8_t>()) in.TakeBytes(sizeof(glm::mat4));
        // The viewport, the fvf, the three stream values and one pointer per texture stage, as
        // WriteState puts them.
        in.TakeBytes(sizeof(Viewport) + sizeof(uint64_t) + 3 * sizeof(uint32_t) + kTextureStages * sizeof(uintptr_t));
        break;
      }
      case Op::kEndScene:
        device.EndScene();
        break;
      case Op::kClear: {
        // Operands are taken even when the clear is skipped, since the next op starts right after
        // them.
        const auto flags = in.Take<uint32_t>();
        const auto colour = in.Take<uint32_t>();
        const auto z = in.Take<float>();
        const auto stencil = in.Take<uint32_t>();
        if (!statesOnly) device.Clear(flags, colour, z, stencil);
        break;
      }
      case Op::kViewport:
        device.SetViewport(in.Take<Viewport>());
        break;
      case Op::kRenderState: {
        // Taken in its own statement: two takes among one call's arguments could run in either
        // order.
        const auto code = in.Take<uint32_t>();
        device.SetRenderState(static_cast<RenderState>(code), in.Take<uint32_t>());
        break;
      }
      case Op::kSamplerState: {
        const auto stage = in.Take<uint32_t>();
        const auto code = in.Take<uint32_t>();
        device.SetSamplerState(stage, static_cast<SamplerState>(code), in.Take<uint32_t>());
        break;
      }
      case Op::kStageState: {
        const auto stage = in.Take<uint32_t>();
        const auto code = in.Take<uint32_t>();
        device.SetTextureStageState(stage, static_cast<TextureStageState>(code), in.Take<uint32_t>());
        break;
      }
      case Op::kTexture: {
        const auto stage = in.Take<uint32_t>();
        device.SetTexture(stage, in.TakeTexture());
        break;
      }
      case Op::kFvf:
        device.SetFVF(in.Take<uint32_t>());
        break;
      case Op::kShaders:
        if (in.Take<uint8_t>() == 0)
          device.SetVertexShader(nullptr);
        else
          device.SetPixelShader(nullptr);
        break;
      case Op::kTransform: {
        const int index = in.Take<uint8_t>();
        device.SetTransform(TransformOfIndex(index), in.Take<glm::mat4>());
        break;
      }
      case Op::kUpload: {
        const auto id = in.Take<uint32_t>();
        const auto offset = in.Take<uint32_t>();
        const auto size = in.Take<uint32_t>();
        const auto flags = in.Take<uint32_t>();
        UploadFrom(id, offset, size, flags, in.TakeBytes(size));
        break;
      }
      case Op::kStream: {
        const auto id = in.Take<uint32_t>();
        const auto offset = in.Take<uint32_t>();
        const auto stride = in.Take<uint32_t>();
        const auto found = buffers_.find(id);
        device.SetStreamSource(found != buffers_.end() ? &found->second->Inner() : nullptr, offset, stride);
        break;
      }
      case Op::kDraw: {
        const auto type = in.Take<uint32_t>();
        const auto start = in.Take<uint32_t>();
        const auto count = in.Take<uint32_t>();
        in.TakeBytes((kTextureStages + 1) * sizeof(uint32_t));  // the versions, for comparison only
        if (!statesOnly) device.DrawPrimitive(static_cast<PrimitiveType>(type), start, count);
        break;
      }
      case Op::kCopyToBackBuffer: {
        const DeviceTexture* source = in.TakeTexture();
        in.Take<uint32_t>();  // the version, for comparison only
        const bool hasRect = in.Take<uint8_t>() != 0;
        const auto rect = in.Take<platform::Rect>();
        const auto x = in.Take<int>();
        const auto y = in.Take<int>();
        if (source != nullptr && !statesOnly) device.UpdateSurface(*source, hasRect ? &rect : nullptr, nullptr, x, y);
        break;
      }
      case Op::kPictureMark:
        if (statesOnly) break;
        device.MarkPicture();
        // A replay of shown_ by RedrawShownFrameWhole passes the mark too, but must not change
        // what is kept.
        if (&frame == &current_) KeepPictureAtMark();
        break;
    }
  }
}
