#pragma once
// The regions whose players play the game: a person (status 2) or the computer (3).
#include "world/region.h"

inline bool IsPlaying(const CRegion& region) {
  const int32_t status = region.LoadStatus();
  return status == region_status::kActiveHuman || status == region_status::kActiveComputer;
}
