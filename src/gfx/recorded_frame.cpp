/*
 * Resets a frame for reuse, compares two frames up to their picture marks, and stores texture
 * addresses together with shares that keep those textures alive.
 */
#include "gfx/recorded_frame.h"

#include <algorithm>

void RecordedFrame::Clear() {
  bytes_.clear();
  textures_.clear();
  wholeClearFirst = false;
  drawn = false;
  depthCleared = false;
  depthArea = {};
  depthElsewhere = false;
  pictureMark = 0;
  pictureKeepable = false;
}

bool RecordedFrame::SamePictureAs(const RecordedFrame& other) const {
  // The marks are compared first, so one length serves both frames.
  return pictureKeepable && other.pictureKeepable && pictureMark == other.pictureMark &&
         std::equal(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(pictureMark), other.bytes_.begin());
}

void RecordedFrame::PutTexture(const DeviceTexture* texture) {
  PutValue(reinterpret_cast<uintptr_t>(texture));
  // Only an immediate repeat is skipped: A, A, B, A stores three shares.
  if (texture != nullptr && (textures_.empty() || textures_.back().get() != texture))
    textures_.push_back(texture->shared_from_this());
}
