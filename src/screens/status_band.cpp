/*
 * Sorts a region's figure for one measure into a band: technologies are counted afresh by walking
 * the table, while the other known measures compare a stored or summed figure with two fixed
 * limits.
 */
#include "screens/status_band.h"

#include <cstddef>

#include "regions/technology_table.h"
#include "world/region.h"
#include "world/world.h"

namespace {

int TechnologyBand(const CWorld& world, const CRegion& region) {
  int inPlay = 0;
  int held = 0;
  const int count = static_cast<int>(TechTableCount(world));
  for (int id = 1; id < count; ++id) {
    if (TechInPlay(world, id) == nullptr) continue;
    ++inPlay;
    if (region.HasTech(world, id)) ++held;
  }
  // The division comes first and drops the remainder: with 10 in play, band 2 needs more than 6
  // held and band 1 at least 2. With fewer than 4 in play the lower limit is 0, so holding none
  // still gives 1.
  if (held > 2 * (inPlay / 3)) return 2;
  return held >= inPlay / 4 ? 1 : 0;
}

// 2 above `high`, 1 from `low`, else 0 (NaN included).
int FigureBand(float value, float low, float high) {
  if (value > high) return 2;
  return value >= low ? 1 : 0;
}

}  // namespace

int GetStatusBand(const CWorld& world, const CRegion& region, int32_t measure) {
  switch (measure) {
    case status_measure::kTechnologies:
      return TechnologyBand(world, region);
    case status_measure::kEfficiency:
      return FigureBand(region.prodEfficiency, 0.5f, 1.5f);
    case status_measure::kMilitary: {
      const float* in = region.ratingInputs;
      return FigureBand(in[0] + in[1] + 2.0f * in[2] + in[3], 1.0f, 3.0f);
    }
    case status_measure::kDebt:
      return FigureBand(region.nationalDebtGdp, 0.2f, 0.45f);
    default:
      return 1;
  }
}
