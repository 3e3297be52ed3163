/*
 * Rebuilds the effect multipliers from the technologies that active regions know, and separately
 * seeds world market prices. The rebuild resets the table first, then multiplies in both effects
 * of a known technology; codes 200..231 set bits on the region instead. The market set-up touches
 * no multiplier.
 */
#include "world/region_factors.h"

#include <algorithm>

#include "world/world.h"

namespace {

constexpr int kFirstFlagCode = 200;  // codes 200..231 set bit (code - 200) of the effect-flag word
constexpr int kLastFlagCode = 231;

void ApplyTechEffect(CRegion& region, RegionFactorRow& factors, int code, float value) {
  if (code >= kFirstFlagCode && code <= kLastFlagCode) {
    region.effectFlags |= 1u << (code - kFirstFlagCode);
  } else if (code >= 1 && code < static_cast<int>(kRegionFactorCount)) {
    // Effects compound: two technologies of 0.1 on one code give 1.1 * 1.1 = 1.21. Codes outside
    // both ranges do nothing.
    factors[static_cast<size_t>(code)] *= 1.0f + value;
  }
}

}  // namespace

// New rows hold 0.0, so the count starts at the full slot count to make this first Reset fill them
// all with 1.0.
RegionFactorTable::RegionFactorTable() : rows_(kPlayerSlotCount), rowsHandedOut_(kPlayerSlotCount) { Reset(); }

void RegionFactorTable::Reset() {
  for (size_t at = 0; at < rowsHandedOut_; ++at) rows_[at].fill(1.0f);
  rowsHandedOut_ = 0;
}

void CWorld::ResetRegionFactors() {
  // Every row starts again, so no slot keeps factors from an earlier game or an earlier owner.
  regionFactors.Reset();
  const size_t techCount = std::min<size_t>(gameState.techCount, techs.size());
  const int highest = HighestSlot();
  for (int slot = 1; slot <= highest; ++slot) {
    CRegion* region = playerSlots[static_cast<size_t>(slot)];
    if (!RegionIsActive(region, false)) continue;
    RegionFactorRow& factors = regionFactors.Row(slot);
    // Technology 0 is "none": it gives no effect.
    for (size_t id = 1; id < techCount; ++id) {
      const TechRecord& tech = techs[id];
      if (tech.category == 0 || !region->HasTech(*this, static_cast<int>(id))) continue;
      for (int effect = 0; effect < 2; ++effect)
        ApplyTechEffect(*region, factors, tech.bytes16[effect], tech.values20[effect]);
    }
  }
}

// Without an economy nothing is set. The placeholder region's price is the base cost, not the
// margin price.
void CWorld::InitRegionFactors() {
  if (economy == nullptr) return;
  for (int product = 0; product < kProductCount; ++product) {
    WorldMarketRow& row = economy->rows[product];
    row.price = row.margin * row.fullCost;
    row.previousPrice = row.margin * row.fullCost;
    if (placeholderRegion != nullptr) {
      RegionProductRow& own = placeholderRegion->productRows[product];
      own.word[product_row::kPrice] = row.baseCost;
      own.word[product_row::kUnitCost] = row.fullCost;
    }
  }
  economy->worldInflation = 1.0f;
}
