#include "regions/politic_band.h"

#include <atomic>

#include "world/region.h"

int GetPoliticBand(const CRegion& region) {
  // Read as a whole: the simulation thread changes it while the screens show it.
  const float politic = std::atomic_ref<float>(const_cast<float&>(region.politic)).load(std::memory_order_relaxed);
  if (politic < -0.4f) return 0;
  return politic > 0.4f ? 2 : 1;
}
