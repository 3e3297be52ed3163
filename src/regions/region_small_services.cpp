// Small services on a region's state copies that commands 276 and 277 reach.
#include <algorithm>

#include "world/region.h"

namespace {
constexpr int kNewsFlagBits = 8;
constexpr int kStateBytes = 4;  // bytes 292..295 of the copy
}  // namespace

void CRegion::SetNewsFlag(bool confirmed, int bit) {
  ApplyChange(confirmed, [bit](RegionState& state) {
    if (bit >= 0 && bit < kNewsFlagBits) state.newsFlags = static_cast<uint8_t>(state.newsFlags | 1u << bit);
  });
}

void CRegion::AddToStateByte(bool confirmed, int index, int delta) {
  ApplyChange(confirmed, [index, delta](RegionState& state) {
    if (index < 0 || index >= kStateBytes) return;
    // Bytes 292..294 and the news flags at 295 are consecutive bytes of the copy.
    uint8_t& byte = index < kStateBytes - 1 ? state.programmesOnOrder[index] : state.newsFlags;
    // A byte cannot go below 0 nor wrap past 255.
    byte = static_cast<uint8_t>(std::clamp(static_cast<int64_t>(byte) + delta, int64_t{0}, int64_t{255}));
  });
}
