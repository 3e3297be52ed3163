// Stand-ins for the region values and costs until they are merged: neutral values that change
// nothing.
#include "regions/region.h"
#include "world/world.h"

// Answers region value queries with constants, 0 for amounts and 1 for ratios and factors, while
// the update methods do nothing. Land area, bloc neutrality and level values do depend on their
// input: the hex count, a flag bit and the level itself.
float CRegion::GetEconomyIndex(bool) const { return 0.0f; }
float CRegion::GetSpendingAverage(bool) const { return 0.0f; }
int32_t CRegion::GetLandArea(const CWorld&) const { return hexCount; }
float CRegion::GetWorldMarketDues(bool) const { return 0.0f; }
bool CRegion::IsNeutralToBlocs() const { return (regionFlags & region_flags::kNeutralToBlocs) != 0; }
float CRegion::GetDevelopmentCost(int) const { return 0.0f; }
float CRegion::GetGdpcCostBase() const { return 0.0f; }
void CRegion::UpdateSocialCostRates(const CWorld&) {}
void CRegion::UpdateMilitaryCostScale(bool) {}
void CRegion::ComputeEconomyTotals(CWorld&, bool) {}
// 1 rather than 0, so a cost multiplied by it keeps its size.
float CRegion::GetItemCostRatio(const CWorld&, const CResearchList&, int) const { return 1.0f; }
float GovernmentFactor(int, int) { return 1.0f; }
int GetLevelValue(int level) { return level; }
int GetItemTimeBand(const CWorld&, const CResearchList&) { return 0; }
