#pragma once
// Vertex bytes kept on the device from frame to frame. Each frame queues its bytes anew; sending
// them brings the device buffer up to them by sending only the bytes between the first and the last
// that differ from the last frame's, so a still picture sends nothing and a small change sends
// little. A frame that sends nothing draws bytes an earlier frame sent, and the frame recorder sees
// the same commands: a window at rest presents nothing new.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/render_device.h"

class KeptVertices {
 public:
  explicit KeptVertices(uint32_t stride) : stride_(stride) {}

  // This frame's bytes, from empty at Clear; whole vertices of the stride.
  std::vector<uint8_t>& Queued() { return queued_; }
  void Clear() { queued_.clear(); }
  // Brings the device buffer up to the queued bytes (then held as sent); false when the buffer
  // cannot be made or locked.
  bool Send(RenderDevice& device);
  // Forgets the device buffer (before the device goes); the next send sends every byte.
  void Release();

  VertexBuffer* Buffer() const { return buffer_.get(); }
  uint32_t Stride() const { return stride_; }
  // The vertices the device buffer holds since the last send.
  size_t Vertices() const { return sent_.size() / stride_; }
  // The bytes the last send sent (0 when nothing changed).
  size_t LastSentBytes() const { return lastSent_; }

 private:
  uint32_t stride_;
  std::vector<uint8_t> queued_;  // this frame's vertices, until they are sent
  std::vector<uint8_t> sent_;    // what the device buffer holds
  std::unique_ptr<VertexBuffer> buffer_;
  size_t lastSent_ = 0;
};
