// Merging another region's totals into this one: what it owns moves here, and what describes its
// people becomes the average of both peoples, weighted by their reference populations.
#include <cmath>

#include "world/region.h"

namespace {

void MoveAll(float& from, float& to) {
  to += from;
  from = 0.0f;
}

// A reference population as a weight: 0 when it is negative or not a number.
float Weight(float population) { return std::isfinite(population) && population > 0.0f ? population : 0.0f; }

// The mean of the two values weighted by the two populations (whose sum is above 0). A value of the
// other region that is not a number leaves this one as it is; a damaged value here gives way to the
// other's.
void WeightedMean(float& mine, float theirs, float myWeight, float theirWeight) {
  if (!std::isfinite(theirs)) return;
  if (!std::isfinite(mine)) {
    mine = theirs;
    return;
  }
  const float mean = (mine * myWeight + theirs * theirWeight) / (myWeight + theirWeight);
  if (std::isfinite(mean)) mine = mean;
}

}  // namespace

void CRegion::AbsorbRegionTotals(CRegion& other) {
  if ((other.regionFlags & region_flags::kKeepRegion) == 0) other.StoreStatus(region_status::kNone);
  if ((regionFlags & region_flags::kMasterData) != 0) return;
  MoveAll(other.treasury, treasury);
  MoveAll(other.popMinReserve, popMinReserve);
  MoveAll(other.popTotalArmy, popTotalArmy);
  const float myWeight = Weight(refPopulation);
  const float theirWeight = Weight(other.refPopulation);
  if (myWeight + theirWeight > 0.0f) {
    for (float RegionRecord::*field :
         {&RegionRecord::gdpc, &RegionRecord::loyalty, &RegionRecord::lifeExp, &RegionRecord::crimeRate,
          &RegionRecord::civApproval, &RegionRecord::milApproval, &RegionRecord::literacy, &RegionRecord::unemployment})
      WeightedMean(this->*field, other.*field, myWeight, theirWeight);
    for (size_t religion = 0; religion < std::size(religionValues); ++religion)
      WeightedMean(religionValues[religion], other.religionValues[religion], myWeight, theirWeight);
  }
  refPopulation = Weight(refPopulation) + theirWeight;
  for (int product = 0; product < kProductCount; ++product)
    MoveAll(other.productRows[product].word[product_row::kStock], productRows[product].word[product_row::kStock]);
}
