#include "gfx/recorded_frame.h"

void RecordedFrame::Clear() {
  bytes_.clear();
  textures_.clear();
  wholeClearFirst = false;
  drawn = false;
}

void RecordedFrame::PutTexture(const DeviceTexture* texture) {
  PutValue(reinterpret_cast<uintptr_t>(texture));
  if (texture != nullptr && (textures_.empty() || textures_.back().get() != texture))
    textures_.push_back(texture->shared_from_this());
}
