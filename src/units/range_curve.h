#pragma once
// The game's range curve: unless the session turns it off ("norangemult"), a range below `limit`
// map units is stretched, the more the shorter it is: (G - (G - 1) x range x step) x range + H, with
// G and H the game state's second and third map-scale factors. Sensors and weapon ranges both take it.
#include "world/session_settings.h"
#include "world/world.h"

inline float OnRangeCurve(const CWorld& world, float range, float step, float limit) {
  if ((world.sessionSettings.optionFlags & session_options::kNoRangeMult) != 0 || range >= limit) return range;
  const float g = world.gameState.mapScaleFactors[1];
  return (g - (g - 1.0f) * range * step) * range + world.gameState.mapScaleFactors[2];
}
