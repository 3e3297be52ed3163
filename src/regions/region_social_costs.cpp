// The end of day's social cost rates: what one unit of spending on each social category costs.
#include <algorithm>
#include <cmath>

#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kSocialCategories = 8;
constexpr float kRichTreasury = 1e10f;

// The scenario's per-region multipliers of the social costs. No scenario action sets them yet, so
// every region pays the plain rates.
constexpr float kSocialCostFactor = 1.0f;

}  // namespace

void CRegion::UpdateSocialCostRates(const CWorld& world) {
  if (!world.economy) return;
  const WorldEconomyTable& economy = *world.economy;
  const float p = population;
  const float w = economy.wmRelRate;
  const float s = status == region_status::kActiveHuman
                      ? 0.1f * static_cast<float>(world.sessionSettings.difficulty[1]) + economy.socAdj - 0.1f
                      : economy.socAdj;
  const float i = priceIndex;
  const float u = unemployment;
  const float g = gdpc;
  const float f = kSocialCostFactor;
  const float land = static_cast<float>(GetLandArea(world));

  float c[kSocialCategories];
  c[0] = 780.0f * p * w * s * i * f;
  c[1] = 700.0f * p * w * s * i * f;
  c[2] = (400.0f * p * w + extraSocialBase) * i * f;
  c[3] = std::max((1.0f - envRating) * land * 1000.0f * w + 150.0f * p * w * s, 1.5f * p) * i * i * f;
  c[4] = std::max((1.0f - i + s) * 300.0f * p * w + 1200.0f * p * u * w, 110.0f * p * s) * i * i * f;
  c[5] = 190.0f * p * w * s * i * f;
  c[6] = 170.0f * p * w * s * i * i * f;
  c[7] = 0.125f * p * u * g * s + 0.1f * p * u * g * s;
  if (lifeExp > 55.0f) c[7] = c[7] + (lifeExp - 55.0f) / lifeExp * p * 0.35f * g * s;

  const float richCap = std::min(1.5f, 1.0f + (treasury - kRichTreasury) * 5e-11f);
  for (int k = 0; k < kSocialCategories; ++k) {
    const float level = socialEffects[k];
    if (level > 0.5f) c[k] = c[k] * std::sqrt(2.0f * level);
    const float standard = economy.socialDefaults[k];
    if (level > standard && treasury > kRichTreasury) {
      // Against a category without a positive default only the treasury's cap applies.
      const float above = standard > 0.0f ? level / standard : richCap;
      c[k] = c[k] * std::min(above, richCap);
    }
    socialCostRates[k] = c[k];
  }
}
