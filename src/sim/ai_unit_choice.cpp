/*
 * Scores unit types by a weighted sum of their attributes and returns the number of the best one.
 * ChooseUnitType copies the region's state flags under its lock and has UnitChoiceWeights build
 * one set of weights before the walk, so the types are all measured alike. The walk drops types by
 * their own fields first, then by what the region has or researches, and scores the rest.
 */
#include "sim/ai_unit_choice.h"

#include <limits>
#include <mutex>
#include <vector>

#include "regions/technology_table.h"
#include "units/unit_type_attributes.h"
#include "world/ai_tables.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/simulation_tables.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kClassRows = kWeightedClasses;
constexpr int kRoleRows = kWeightedRoles;
constexpr int kWeightCount = kAttributeWeights;

// Attributes the adjustments move (unit_type_attributes.h numbers them).
constexpr int kRangeAttribute = 1;
constexpr int kGroupAttribute = 2;
constexpr int kSpeedAttribute = 4;
constexpr int kFirstDefenceAttribute = 17;
constexpr int kLastDefenceAttribute = 20;
constexpr int kLowManpowerAttribute = 23;  // the less manpower an element takes, the higher
constexpr int kFirstTargetRangeAttribute = 24;
constexpr int kLastTargetRangeAttribute = 27;
constexpr int kCheapnessAttribute = 28;  // the lower the price, the higher

constexpr float kFirstFlagWeight = 2.0f;
constexpr float kSecondFlagWeight = 1.0f;
constexpr float kThirdFlagWeight = 0.5f;
constexpr float kLowManpower = 30000.0f;
constexpr float kLowManpowerWeight = 1.0f;
constexpr uint32_t kLongReachOption = 0x20;  // state option bit 5
constexpr float kLongReachWeight = 0.5f;
constexpr float kRichTreasury = 5e8f;
constexpr float kRichPriceWeight = 1.0f;
constexpr float kQualityPriceWeight = 1.5f;

// A score of 10 counts as 14, so a favoured design wins against a rival of up to 13.9.
constexpr float kFavouriteFactor = 1.4f;
constexpr uint8_t kFavouriteDesign = 32;  // flag byte 253
constexpr float kMillions = 1e-6f;

// Both ends are included: first 17 and last 20 raise four weights.
void AddTo(float (&weights)[kWeightCount], int first, int last, float amount) {
  for (int i = first; i <= last; ++i) weights[i] += amount;
}

// The last mode is the exact complement of the second: a type is a new design when it is neither
// available nor in research.
bool WalkedByMode(CWorld& world, CRegion& region, int typeId, UnitChoiceMode mode) {
  const bool available = region.IsUnitTypeAvailable(world, typeId);
  if (mode == UnitChoiceMode::kAvailable) return available;
  const bool inResearch = region.IsItemEntryOpen(world, false, typeId, item_kind::kUnitType);
  if (mode == UnitChoiceMode::kAvailableOrInResearch) return available || inResearch;
  return !available && !inResearch;
}

// The 30 weights of a choice: index i weighs attribute i (index 0 is not used).
void UnitChoiceWeights(const CRegion& region, uint32_t stateFlags, const SimulationTables& tables,
                       const UnitChoiceQuery& query, float (&weights)[30]) {
  const bool branchChoice = query.classOrBranch == kBranchChoice;
  const AiWeightRow* a = nullptr;
  const AiWeightRow* b = nullptr;
  // Both tables hold their A rows first and their B rows after them, so class 3 pairs row 3 with
  // row kClassRows + 3. An index outside the table leaves both pointers null for the mix.
  if (branchChoice && query.role >= 0 && query.role < kRoleRows) {
    a = WeightRowAt(tables.missileWeightings, query.role);
    b = WeightRowAt(tables.missileWeightings, kRoleRows + query.role);
  } else if (!branchChoice && query.classOrBranch >= 0 && query.classOrBranch < kClassRows) {
    a = WeightRowAt(tables.unitWeightings, query.classOrBranch);
    b = WeightRowAt(tables.unitWeightings, kClassRows + query.classOrBranch);
  }
  const float q = query.quality;
  // The caller's array arrives uninitialised, so the mix has to fill it before the adjustments
  // below add to it.
  MixWeightRows(a, b, q, weights);

  if (query.firstFlag) AddTo(weights, kRangeAttribute, kGroupAttribute, kFirstFlagWeight);
  if (query.secondFlag) weights[kSpeedAttribute] += kSecondFlagWeight;
  if (query.thirdFlag) AddTo(weights, kFirstDefenceAttribute, kLastDefenceAttribute, kThirdFlagWeight);
  if (region.popMinReserve < kLowManpower) weights[kLowManpowerAttribute] += kLowManpowerWeight;
  if ((stateFlags & kLongReachOption) != 0)
    AddTo(weights, kFirstTargetRangeAttribute, kLastTargetRangeAttribute, kLongReachWeight);
  if (region.treasury >= kRichTreasury) weights[kCheapnessAttribute] -= kRichPriceWeight;
  // At quality 1 a rich region's weight drops by 1.0 + 1.5 = 2.5 in all; at quality 0 this second
  // part vanishes.
  weights[kCheapnessAttribute] -= kQualityPriceWeight * q;
}

}  // namespace

// A value48 of 250,000,000 gives 250, the scale on which sizeLimit is compared.
float UnitTypeSizeValue(const UnitType& type) { return type.value48 * kMillions; }

int ChooseUnitType(CWorld& world, CRegion& region, const UnitChoiceQuery& query, float* bestScore) {
  uint32_t stateFlags = 0;
  {
    // The lock covers just this copy, so the long walk over the types runs without holding it.
    std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
    stateFlags = region.working.stateFlags;
  }
  float weights[kWeightCount];
  UnitChoiceWeights(region, stateFlags, SimTables(), query, weights);
  const bool branchChoice = query.classOrBranch == kBranchChoice;
  const bool local = world.localRegion == &region;

  int best = 0;
  // Without a score to beat, the start is the lowest finite float, so a type with a negative score
  // can still be chosen.
  float bestSoFar = query.mustBeatBest && bestScore != nullptr ? *bestScore : -std::numeric_limits<float>::max();
  const size_t count = UnitTypeTableCount(world);
  for (size_t id = 1; id < count; ++id) {
    const UnitType& type = world.unitTypes[id];
    if (!IsBuildableType(type) || type.baseValue == 0.0f) continue;
    if (branchChoice) {
      // The category is tested against 32 first because a shift of a 32-bit mask by 32 or more is
      // undefined. A mask of 5 admits categories 0 and 2.
      if (type.category >= 32 || (query.categoryMask >> type.category & 1u) == 0) continue;
      if (UnitTypeSizeValue(type) > query.sizeLimit) continue;
    } else if (type.classIndex != query.classOrBranch) {
      continue;
    }
    if (!WalkedByMode(world, region, static_cast<int>(id), query.mode)) continue;
    float score = 0.0f;
    for (int i = 1; i < kWeightCount; ++i)
      if (weights[i] != 0.0f) score += weights[i] * UnitTypeAttribute(world, type, i);
    if (local && (type.flagByte253 & kFavouriteDesign) != 0) score *= kFavouriteFactor;
    // Strictly greater: among equal scores the lowest type number wins, and a type that merely
    // equals the caller's score does not.
    if (score > bestSoFar) {
      bestSoFar = score;
      best = static_cast<int>(id);
    }
  }
  // When nothing wins, the caller's score stays as it was, so several choices can be chained
  // through one variable.
  if (bestScore != nullptr && best != 0) *bestScore = bestSoFar;
  return best;
}
