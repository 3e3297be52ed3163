/*
 * Maps a sphere value to its band: 0.5 gives 2 - (-1) = 3.
 */
#include "regions/sphere_bands.h"

#include <algorithm>
#include <cmath>

#include "platform/float_mode.h"

int SphereBand(float sphere) {
  if (std::isnan(sphere)) return 2;
  return std::clamp(2 - platform::TruncateToInt32(sphere * -3.0f), 0, 4);
}
