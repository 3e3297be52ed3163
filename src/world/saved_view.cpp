/*
 * Stores the map view as a tag and three floats in the header block, and reads it back only if the
 * tag matches and the values are usable.
 */
#include "world/saved_view.h"

#include <cmath>
#include <cstring>

namespace {

constexpr char kTag[4] = {'V', 'I', 'E', 'W'};
// Far beyond any map's pixels or zoom: a value past it comes from a damaged file.
constexpr float kLargestValue = 1.0e7f;

bool Sound(float value) { return std::isfinite(value) && std::fabs(value) < kLargestValue; }

}  // namespace

void StoreSavedView(const SavedView& view, std::span<uint8_t> block) {
  // A missing view leaves the block untouched, so its zeroed bytes later read as no tag.
  if (!view.Present() || block.size() < kSavedViewOffset + kSavedViewSize) return;
  uint8_t* at = block.data() + kSavedViewOffset;
  const float values[3] = {view.centreX, view.centreY, view.zoom};
  std::memcpy(at, kTag, sizeof kTag);
  std::memcpy(at + sizeof kTag, values, sizeof values);
}

SavedView ReadSavedView(std::span<const uint8_t> block) {
  if (block.size() < kSavedViewOffset + kSavedViewSize) return {};
  const uint8_t* at = block.data() + kSavedViewOffset;
  if (std::memcmp(at, kTag, sizeof kTag) != 0) return {};
  float values[3];
  std::memcpy(values, at + sizeof kTag, sizeof values);
  // One bad value discards the whole view, so a caller gets either three usable numbers or the
  // empty default.
  for (float value : values)
    if (!Sound(value)) return {};
  if (values[2] <= 0.0f) return {};
  return {values[0], values[1], values[2]};
}
