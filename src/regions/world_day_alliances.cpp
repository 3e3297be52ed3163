// The last pass of each day: world sums, migration, the drift of the regions' spheres and
// relations, the victory scores, the end-of-game check, the sphere bands and the world economy's
// drift.
#include <algorithm>
#include <cmath>

#include "regions/sphere_bands.h"
#include "regions/theatre_flag_aging.h"
#include "regions/world_day_constants.h"
#include "regions/world_day_passes.h"
#include "regions/world_end_of_game.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr float kSphereStep = 0.0001f;
constexpr int kBandChanged = 574;

template <typename Visit>
void ForEachActiveSlot(CWorld& world, Visit&& visit) {
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (RegionIsActive(region, false)) visit(number, *region);
  }
}

// The two migration sums go back to the caller for scaling; inflationWeight is used up within
// SumTheWorld.
struct WorldSums {
  float inflationWeight = 0;
  float emigration = 0;
  float immigration = 0;
};

// Only a strictly greater count takes over, so on a tie the lower slot keeps the place, the slots
// being walked upward. Holders start at -1, so even a count of 0 finds one.
void NoteHolder(UnitCountHolder& holder, uint16_t count, int number) {
  if (static_cast<int32_t>(count) > holder.count) {
    holder.count = count;
    holder.region = static_cast<uint32_t>(number);
  }
}

WorldSums SumTheWorld(CWorld& world, WorldEconomyTable& economy) {
  CGameState& state = world.gameState;
  for (UnitCountHolder& holder : state.unitCountHolders) holder = {-1, 0};
  economy.worldPopulation = 0;
  economy.worldGdp = 0;
  WorldSums sums;
  const int last = world.HighestSlot();
  for (int number = 0; number <= last; ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false)) continue;
    economy.worldPopulation += region->refPopulation;
    economy.worldGdp += region->gdp;
    // Inflation is averaged by GDP: 300 at 2% and 100 at 6% add up to 306 + 106 = 412, and 412 /
    // 400 - 1 gives 3%.
    sums.inflationWeight += (region->inflation + 1.0f) * region->gdp;
    sums.emigration += region->emigration;
    sums.immigration += region->immigration;
    NoteHolder(state.unitCountHolders[0], region->unitsInServiceFirst[0], number);
    NoteHolder(state.unitCountHolders[1], region->unitCounters[0], number);
    region->techRank =
        static_cast<uint32_t>(world.CountRegionsAbove(&RegionRecord::techLevel, region->techLevel, false));
  }
  // An empty world (no people, no GDP) keeps yesterday's GDP per head and inflation.
  if (economy.worldPopulation > 0.0f) economy.worldGdpPerHead = economy.worldGdp / economy.worldPopulation;
  if (economy.worldGdp > 0.0f)
    economy.worldInflation = std::clamp(sums.inflationWeight / economy.worldGdp - 1.0f, -0.05f, 0.05f);
  return sums;
}

// Emigrants of one region are immigrants of another: both sides are scaled to the smaller sum.
void Migrate(CRegion& region, float emigrationShare, float immigrationShare) {
  region.emigration *= emigrationShare;
  region.immigration *= immigrationShare;
  const float moved = (region.emigration - region.immigration) * kWorldDayFraction;
  // Both figures move by the same amount, so the difference between them stays as it was.
  region.refPopulation += moved;
  region.unplacedPopulation += moved;
}

// Moves the sphere up for the first bloc leader and down for the second, by small daily steps; the
// leaders' own spheres are left alone. It needs the holders that SumTheWorld has just found.
void DriftSphere(CWorld& world, CRegion& region) {
  const CGameState& state = world.gameState;
  const int firstLeader = state.blocLeaderSlots[0];
  const int secondLeader = state.blocLeaderSlots[1];
  if (region.regionNumber == firstLeader || region.regionNumber == secondLeader) return;
  float sphere = region.sphere;
  // Slot 0 names no bloc leader (it would match the placeholder holding nothing).
  for (const UnitCountHolder& holder : state.unitCountHolders) {
    // A leader that holds both counts pulls twice. The pull stops for regions already at 0.5 or
    // beyond on the other side.
    if (secondLeader != 0 && holder.region == static_cast<uint32_t>(secondLeader) && sphere < 0.5f)
      sphere -= kSphereStep;
    if (firstLeader != 0 && holder.region == static_cast<uint32_t>(firstLeader) && sphere > -0.5f)
      sphere += kSphereStep;
  }
  const CRegion* first = firstLeader != 0 ? world.PlayerRegion(firstLeader) : nullptr;
  const CRegion* second = secondLeader != 0 ? world.PlayerRegion(secondLeader) : nullptr;
  if (first != nullptr && second != nullptr) {
    const float RegionRecord::*ratings[] = {&RegionRecord::milApproval, &RegionRecord::civApproval,
                                            &RegionRecord::civApproval, &RegionRecord::worldIntegrity};
    // civApproval stands twice and so weighs double: a first leader ahead in that alone gets two
    // steps up and two down, which cancel out. A tie counts for the second leader.
    for (auto rating : ratings) sphere += first->*rating > second->*rating ? kSphereStep : -kSphereStep;
  }
  // The four comparisons have no stop at 0.5 as the holders' pull has, so the range is kept here.
  region.sphere = std::clamp(sphere, -1.0f, 1.0f);
}

// Each score is a running total, so a second call on the same day would count that day twice.
void AddScores(CRegion& region) {
  const RegionState& state = region.confirmed;
  const float research = state.researchLevels[0] + state.researchLevels[1] + state.researchLevels[2];
  // The max keeps a negative sum out of the square root, which would turn the running score into
  // NaN for good.
  region.researchScore += std::sqrt(std::max(0.0f, research + region.techLevel * 0.01f));
  region.internationalEffectAccumulator += region.worldIntegrity * 10.0f;
  region.civilianApprovalAccumulator += region.civApproval * 10.0f;
  region.militaryApprovalAccumulator += region.milApproval * 10.0f;
  const float balance = state.budgetBalance;
  // The added 1 keeps the divisor above 0 for a region without income or balance. An income of 149
  // with a balance of 50 gives 200, and so 50 / 200 * 20 = 5 points.
  const float divisor = state.incomeTotal + std::fabs(balance) + 1.0f;
  if (divisor != 0.0f) region.economyScore += balance / divisor * 20.0f;
  region.economyScore += 5.0f + region.creditRating * 2.0f;
  region.politicalEffectAccumulator += (region.civApproval + region.worldIntegrity) * 10.0f;
}

// Relations drift toward members of the world market, allies and (by the political option) the
// regions in neither set: toward every other player slot, active or not.
void DriftRelations(CWorld& world, CRegion& region) {
  const int option = world.sessionSettings.difficulty[2];
  const bool human = region.status == region_status::kActiveHuman;
  const int last = world.HighestSlot();
  for (int j = 1; j <= last; ++j) {
    CRegion* slot = world.PlayerRegion(j);
    if (slot == nullptr || j == region.regionNumber) continue;
    CRegion& other = *slot;
    // These refer to the region's own entries about j, so only its side of the relation changes
    // here; the other side moves when that region has its turn.
    float& tension = region.tension[j];
    float& regard = region.regard[j];
    float& opinion = region.opinion[j];
    // A higher option leaves more tension standing: it falls down to about 0.1 at option 0 and
    // about 0.5 at option 4.
    if ((other.confirmed.stateFlags & state_flags::kWorldMarketMember) != 0 && tension > (option + 1) * 0.1f)
      tension -= other.worldIntegrity * 0.001f;
    if (human && option == 0 && tension < 0.6f) tension += (1.0f - other.worldIntegrity) * 0.001f;
    if (region.HasRelation(true, j, relation_mask::kAllied)) {
      if (regard < 0.9f) regard += other.civApproval * 0.0025f;
      if (opinion < 0.9f) opinion += 0.0005f;
      continue;
    }
    if (!region.HasRelation(true, j, relation_mask::kNeither) || human) continue;
    // Up to option 2 nothing drifts here. Option 3 gives 0.002 toward regions not run by a human;
    // option 4 gives 0.003 toward those and -0.003 toward human ones.
    float v = 0.0f;
    if (other.status != region_status::kActiveHuman && option > 2)
      v = (option - 1) * 0.001f;
    else if (other.status == region_status::kActiveHuman && option > 3)
      v = (option - 1) * -0.001f;
    if (v > 0.0f) {
      if (regard < 0.9f) regard += other.civApproval * v * 2.0f;
      if (opinion < 0.9f) opinion += other.worldIntegrity * v * 2.0f;
    } else if (v < 0.0f) {
      // With v negative, regard and opinion fall, more slowly the better the other region's
      // ratings, while -v makes tension rise. The bounds are tested before the step, so a value
      // may pass them by less than one step.
      if (regard > -0.9f) regard += (1.5f - other.civApproval) * v;
      if (opinion > -0.9f) opinion += (2.0f - other.worldIntegrity) * v;
      if (tension < 0.9f) tension += (1.0f - other.worldIntegrity) * -v;
    }
  }
}

void CountSphereBands(CWorld& world) {
  CGameState& state = world.gameState;
  // Yesterday's counts have to be saved before today's are cleared, since blocShift below compares
  // the two.
  std::copy(std::begin(state.sphereBandsToday), std::end(state.sphereBandsToday), state.sphereBandsYesterday);
  std::fill(std::begin(state.sphereBandsToday), std::end(state.sphereBandsToday), uint8_t{0});
  const bool announce = state.batchCounter > 1 && world.sessionSettings.victoryType == kSphereVictory;
  ForEachActiveSlot(world, [&](int number, CRegion& region) {
    if (region.parentRegion != 0) return;
    const int band = SphereBand(region.sphere);
    ++state.sphereBandsToday[band];
    const int before = SphereBand(region.previousSphere);
    if (announce && !region.IsNeutralToBlocs() && band != before)
      region.RaiseEventForAll(world, kBandChanged, kBandChanged, kBandChanged, kBandChanged, nullptr,
                              static_cast<uint32_t>(number), static_cast<uint32_t>(band), static_cast<uint32_t>(before),
                              0, 0);
  });
  // Done in a pass of its own after the comparison, and also for regions with a parent, which the
  // pass above leaves early. Set any sooner, the old band would equal the new one and no change
  // would be announced.
  ForEachActiveSlot(world, [](int, CRegion& region) { region.previousSphere = region.sphere; });
  const uint8_t* today = state.sphereBandsToday;
  const uint8_t* yesterday = state.sphereBandsYesterday;
  // Gains in bands 3 and 4 and losses in bands 0 and 1 count as positive; band 2 is left out. One
  // region going from band 1 to band 3 gives 2, from band 1 to band 2 gives 1.
  state.blocShift = static_cast<int16_t>(yesterday[0] + yesterday[1] - today[0] - today[1] + today[3] + today[4] -
                                         yesterday[3] - yesterday[4]);
}

void DriftWorldEconomy(CWorld& world, WorldEconomyTable& economy) {
  economy.wmRelRate += 2.739726e-05f;
  economy.socAdj += 2.739726e-05f;
  // Uses the inflation SumTheWorld set earlier in the same pass. One factor for gdpcBase and the
  // product costs keeps them in proportion.
  const float growth = economy.worldInflation * kWorldDayFraction + 1.0f;
  economy.gdpcBase *= growth;
  CRegion* placeholder = world.placeholderRegion;
  for (int p = 0; p < kTradedProductCount; ++p) {
    WorldMarketRow& row = economy.rows[p];
    row.baseCost *= growth;
    row.fullCost *= growth;
    // The placeholder region's prices are copied after the growth, so they match the market's new
    // costs.
    if (placeholder != nullptr) {
      placeholder->productRows[p].word[product_row::kPrice] = row.baseCost;
      placeholder->productRows[p].word[product_row::kUnitCost] = row.fullCost;
    }
  }
  for (float& value : economy.socialDefaults)
    if (value < 0.2f) value += 2.7397261e-06f;
}

}  // namespace

// The sums come first because migration needs the shares and DriftSphere the holders; the bands
// are counted after the spheres have drifted. Without an economy table the whole pass is skipped,
// the end-of-game check included.
void UpdateAlliancesAndWars(CWorld& world) {
  if (world.economy == nullptr) return;
  WorldEconomyTable& economy = *world.economy;
  const WorldSums sums = SumTheWorld(world, economy);
  const float lower = std::min(sums.emigration, sums.immigration);
  // With 300 leaving and 200 arriving the shares are 2/3 and 1, bringing both sides to 200. An
  // empty side gets 0 instead of a division by zero.
  const float emigrationShare = sums.emigration > 0.0f ? lower / sums.emigration : 0.0f;
  const float immigrationShare = sums.immigration > 0.0f ? lower / sums.immigration : 0.0f;
  world.ResetRegionFactors();
  // The approval and integrity ratings read from other regions are not written by these four
  // steps, so a region's slot gives it no advantage.
  ForEachActiveSlot(world, [&](int, CRegion& region) {
    Migrate(region, emigrationShare, immigrationShare);
    DriftSphere(world, region);
    AddScores(region);
    DriftRelations(world, region);
  });
  UpdateWorldSupport(world);
  CheckEndOfGame(world);
  AgeTheatreFlags(world);
  CountSphereBands(world);
  DriftWorldEconomy(world, economy);
}
