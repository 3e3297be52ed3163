#include "gfx/kept_vertices.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_runs.h"

namespace {

constexpr size_t kLeastVertices = 384;

}  // namespace

bool KeptVertices::Send(RenderDevice& device) {
  lastSent_ = 0;
  if (!buffer_ || buffer_->Size() < queued_.size()) {
    // Room for the bytes to grow a little (the view widened by a column) without a new buffer.
    const size_t room = std::max(queued_.size() + queued_.size() / 4, kLeastVertices * stride_);
    buffer_ = device.CreateVertexBuffer(static_cast<uint32_t>(room));
    sent_.clear();
    if (!buffer_) return false;
  }
  // The range that differs: what the device holds before it and after it stays.
  const size_t common = std::min(sent_.size(), queued_.size());
  const size_t first = platform::FirstDifferingByte(queued_.data(), sent_.data(), common);
  if (first == queued_.size()) {
    sent_.resize(queued_.size());
    return true;
  }
  const size_t end = sent_.size() == queued_.size()
                         ? platform::DifferingEnd(queued_.data(), sent_.data(), first, queued_.size())
                         : queued_.size();
  const uint32_t flags = sent_.empty() ? lock_flags::kDiscard : lock_flags::kNoOverwrite;
  uint8_t* target = buffer_->Lock(static_cast<uint32_t>(first), static_cast<uint32_t>(end - first), flags);
  if (target == nullptr) return false;
  std::memcpy(target, queued_.data() + first, end - first);
  buffer_->Unlock();
  lastSent_ = end - first;
  sent_.swap(queued_);
  return true;
}

void KeptVertices::Release() {
  buffer_.reset();
  sent_.clear();
}
