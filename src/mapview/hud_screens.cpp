/*
 * Maps a zoom to a level through an ascending threshold table, and finds each level's screen on
 * first request, keeping the result until Forget.
 */
#include "mapview/hud_screens.h"

#include "gui/screen_list.h"

namespace {

constexpr std::array<float, kHudLevels> kLevelZooms = {0.06f,  0.08f,  0.11f,  0.16f,  0.22f,  0.27f, 0.36f,  0.49f,
                                                       0.65f,  0.89f,  1.19f,  1.55f,  1.96f,  2.43f, 2.95f,  3.52f,
                                                       4.15f,  4.85f,  5.6f,   6.4f,   7.25f,  8.17f, 9.15f,  10.18f,
                                                       11.26f, 12.39f, 13.58f, 14.82f, 16.07f, 17.4f, 9999.9f};

}  // namespace

int HudZoomLevel(float zoom) {
  // The thresholds ascend, so the first one not below the zoom wins: 0.07 passes over 0.06 and
  // stops at 0.08, level 1.
  for (int level = 0; level < kHudLevels; ++level)
    if (kLevelZooms[static_cast<size_t>(level)] >= zoom) return level;
  return -1;
}

float HudLevelZoom(int level) { return kLevelZooms.at(static_cast<size_t>(level)); }

CHap* HudScreenCache::At(ScreenList& screens, int level) {
  const auto i = static_cast<size_t>(level);
  // looked_ decides, not the pointer, because null is also a remembered answer.
  if (!looked_[i]) {
    screens_[i] = FindHap(screens, base_ + std::to_string(level));
    looked_[i] = true;
  }
  return screens_[i];
}

void HudScreenCache::Forget() {
  screens_.fill(nullptr);
  looked_.fill(false);
}
