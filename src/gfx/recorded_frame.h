#pragma once
// One frame's device commands kept as bytes: every state set, vertex upload, clear and draw with its
// arguments, the textures' identities and versions at each draw, and, first, the device state the
// frame starts from. Two frames with equal bytes draw the same picture over a back buffer they clear,
// so equality is one byte comparison. The frame keeps every texture it names alive, so that no address
// it holds can be taken by another texture while it may still be compared or drawn.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "gfx/render_device.h"

class RecordedFrame {
 public:
  enum class Op : uint8_t {
    kState,  // the device state the frame starts from (DeviceState)
    kEndScene,
    kClear,
    kViewport,
    kRenderState,
    kSamplerState,
    kStageState,
    kTexture,
    kFvf,
    kShaders,
    kTransform,
    kUpload,  // buffer id, offset, size, lock flags, the bytes
    kStream,  // buffer id (0: none), offset, stride
    kDraw,    // type, start, count, the bound textures' versions
    kCopyToBackBuffer,
    kPictureMark,  // the picture so far may be kept and put back (RenderDevice::MarkPicture)
  };

  void Clear();
  bool Empty() const { return bytes_.empty(); }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  bool SameAs(const RecordedFrame& other) const { return bytes_ == other.bytes_; }
  // Whether both frames have a picture mark that can be kept and the same commands up to it.
  bool SamePictureAs(const RecordedFrame& other) const;
  // Writing.
  void Put(Op op) { PutValue(static_cast<uint8_t>(op)); }
  template <typename T>
  void PutValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(&value, sizeof value);
  }
  void PutBytes(const void* data, size_t size) {
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
  }
  // A texture's identity (its address, kept alive with the frame); null for none.
  void PutTexture(const DeviceTexture* texture);

  // Whether a clear of the whole colour target came before anything was drawn: then the frame's
  // picture does not depend on what the back buffer held before it.
  bool wholeClearFirst = false;
  bool drawn = false;
  // The area the frame's depth clears covered (all alike: one area), and whether depth may have
  // been written anywhere else: by a draw before any depth clear or outside the area, or by clears
  // of another area.
  bool depthCleared = false;
  Viewport depthArea;
  bool depthElsewhere = false;
  // Where the picture mark's command ends (0: no mark), and whether the picture up to it can be kept:
  // the whole colour target was cleared before anything was drawn and depth written only inside the
  // depth clears' area, so the commands before the mark alone make the back buffer's colour and the
  // depth inside that area, and nothing else that they change.
  size_t pictureMark = 0;
  bool pictureKeepable = false;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<std::shared_ptr<const DeviceTexture>> textures_;
};

// Reads a frame's commands back in order.
class RecordedFrameReader {
 public:
  RecordedFrameReader(const RecordedFrame& frame, size_t begin) : bytes_(frame.Bytes()), at_(begin) {}
  bool AtEnd(size_t end) const { return at_ >= end; }
  RecordedFrame::Op TakeOp() { return static_cast<RecordedFrame::Op>(Take<uint8_t>()); }
  template <typename T>
  T Take() {
    T value;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  const uint8_t* TakeBytes(size_t size) {
    const uint8_t* data = bytes_.data() + at_;
    at_ += size;
    return data;
  }
  DeviceTexture* TakeTexture() {
    return const_cast<DeviceTexture*>(reinterpret_cast<const DeviceTexture*>(Take<uintptr_t>()));
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};
