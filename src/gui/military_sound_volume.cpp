/*
 * Sorts a battle sound into one of five classes by visibility and party, then multiplies that
 * class's option volume by the military volume and fades the product as the map zooms out.
 */
#include "gui/military_sound_volume.h"

#include <cmath>

#include "data/game_options.h"

namespace {
// Indices into "opvolume:" (whose positions count from 1) and "zoomvalues:".
constexpr int kMilitaryVolume = 7;
constexpr int kMinimumDistanceFactor = 10;
constexpr int kFirstClassVolume = 11;
constexpr int kZoomLimit = 1;
constexpr float kQuietFromZoom = 1.5f;
}  // namespace

int MilitaryVolumeClass(bool hexVisible, bool ownParty, bool allyParty) {
  using namespace military_sound;
  if (hexVisible) return ownParty ? kOwnVisible : kOtherVisible;
  if (ownParty) return kOwnUnseen;
  return allyParty ? kAllyUnseen : kOtherUnseen;
}

float MilitarySoundVolume(const GameOptions& options, int volumeClass, float zoom) {
  float volume = options.volumes[kFirstClassVolume + volumeClass] * options.volumes[kMilitaryVolume];
  if (zoom > kQuietFromZoom) {
    const float s = std::sqrt(std::sqrt(options.zoomValues[kZoomLimit]));
    const float m = options.volumes[kMinimumDistanceFactor];
    // With a limit of 16, m 0.2 and zoom 2, s is 2 and the factor is 0.5 * 0.8 + 0.2 = 0.6.
    volume *= (s - std::sqrt(std::sqrt(zoom - 1.0f))) / s * (1.0f - m) + m;
  }
  return volume;
}
