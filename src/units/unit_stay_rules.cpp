#include "units/unit_stay_rules.h"

#include "world/region.h"

namespace {

constexpr uint32_t kPassageRules = 0x20;          // sharing flag: the branch's knowledge partners let in
constexpr uint32_t kOpenUnownedLand = 0x100;      // sharing flag
constexpr uint32_t kKeepOffUnownedWater = 0x400;  // sharing flag

// The regions that share their map knowledge with the region for the branch (treaties 13 to 15).
const RegionSet& KnowledgePartners(const RegionState& state, int branch) {
  return branch == 0 ? state.sharingSet13 : branch == 1 ? state.sharingSet14 : state.sharingSet15;
}

}  // namespace

bool RegionLetsUnitsStand(const CRegion& region, int branch, int hexOwner, bool water) {
  if (hexOwner == region.regionNumber || branch == 3) return true;
  const RegionState& own = region.confirmed;
  const uint32_t flags = own.sharingFlags;
  if (hexOwner == 0) return water ? (flags & kKeepOffUnownedWater) == 0 : (flags & kOpenUnownedLand) != 0;
  if (branch < 0 || branch > 2) return false;
  return (flags & kPassageRules) != 0 && KnowledgePartners(own, branch).Has(hexOwner) && !own.markerSet.Has(hexOwner);
}

bool SharesBranchKnowledge(const CRegion& region, int branch, int other) {
  return branch >= 0 && branch <= 2 && KnowledgePartners(region.confirmed, branch).Has(other);
}
