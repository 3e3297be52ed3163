// The entry sets of a region's unit branches: whose hexes its units may pass into and take.
#include <cstring>

#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kBranchCount = 3;
constexpr int kSharedTreatySlot = 10;
// Bits of the confirmed state's sharing flags (the policy word at 860).
constexpr uint32_t kEnterKnown = 0x20;         // where the branch's map knowledge is shared
constexpr uint32_t kEnterUnknown = 0x40;       // where it is neither shared nor at war
constexpr uint32_t kEnterAtWar = 0x80;         // the regions at war with it or with the partner
constexpr uint32_t kEnterUnownedLand = 0x100;  // unowned hexes, branches 0 and 1
constexpr uint32_t kKeepOffUnowned = 0x400;    // no unowned hexes for branch 2
constexpr uint32_t kAirEverywhere = 0x800;     // branch 1 enters every region

// The sharing set of treaty 13 + kind: the regions that share their map knowledge for the branch.
const RegionSet& KnowledgeSet(const RegionState& state, int kind) {
  return kind == 0 ? state.sharingSet13 : kind == 1 ? state.sharingSet14 : state.sharingSet15;
}

// Two neighbouring words of a set as one (the same bits of each region, whichever half holds them).
uint64_t Word64(const RegionSet& set, size_t at) {
  uint64_t word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(set.words) + at, sizeof word);
  return word;
}

}  // namespace

std::optional<RegionSet> CRegion::RecomputeShareMasks(CWorld& world, int kind, int other) {
  if (kind < 0 || kind >= kBranchCount) return std::nullopt;
  // The partner counts through its parent region, and only when allied or in treaty slot 10.
  CRegion* partner = other != 0 ? world.PlayerRegion(other) : nullptr;
  if (partner != nullptr && partner->parentRegion != 0) {
    CRegion* parent = world.FindRegionById(partner->parentRegion);
    if (parent != nullptr) partner = parent;
  }
  const uint32_t partnerRelations = relation_mask::kAllied | relation_mask::kTreatySlot10;
  if (partner == this || (partner != nullptr && !HasRelation(true, partner->regionNumber, partnerRelations)))
    partner = nullptr;

  const RegionSet set = EntrySet(kind, partner);
  {
    std::lock_guard<std::recursive_mutex> hold(workingLock_);
    branchEntrySets_[static_cast<size_t>(kind)] = set;
  }
  if (partner != nullptr) partner->RecomputeShareMasks(world, kind, 0);
  return set;
}

RegionSet CRegion::BranchEntrySet(int kind) const {
  if (kind < 0 || kind >= kBranchCount) return RegionSet{};
  std::lock_guard<std::recursive_mutex> hold(workingLock_);
  return branchEntrySets_[static_cast<size_t>(kind)];
}

RegionSet CRegion::EntrySet(int kind, const CRegion* partner) const {
  if (kind < 0 || kind >= kBranchCount) return RegionSet{};
  const RegionState& own = confirmed;
  const uint32_t flags = own.sharingFlags;
  const RegionSet& knowledge = KnowledgeSet(own, kind);
  // The exclusion set: the regions whose hexes stay closed whatever else allows them.
  const RegionSet& excluded = own.markerSet;
  // Each source of entry folded in through an all-or-nothing mask, so the loop runs without branches,
  // 64 regions a step.
  const uint64_t everywhere = kind == 1 && (flags & kAirEverywhere) != 0 ? ~0ull : 0;
  const uint64_t known = (flags & kEnterKnown) != 0 ? ~0ull : 0;
  const uint64_t atWar = (flags & kEnterAtWar) != 0 ? ~0ull : 0;
  const uint64_t unknown = (flags & kEnterUnknown) != 0 ? ~0ull : 0;
  const RegionSet none{};
  const RegionSet& partnerWar = partner != nullptr ? partner->confirmed.warSet : none;
  RegionSet set{};
  for (size_t at = 0; at < sizeof set.words; at += sizeof(uint64_t)) {
    const uint64_t knowledgeWord = Word64(knowledge, at);
    const uint64_t war = Word64(own.warSet, at);
    const uint64_t word =
        (knowledgeWord & known) | ((war | Word64(partnerWar, at)) & atWar) | (~(knowledgeWord | war) & unknown);
    const uint64_t entered = (word | everywhere) & ~Word64(excluded, at);
    std::memcpy(reinterpret_cast<uint8_t*>(set.words) + at, &entered, sizeof entered);
  }
  set.Add(regionNumber);
  if (kind == 2) {
    set.Assign(0, (flags & kKeepOffUnowned) == 0);
  } else {
    set.Assign(0, (flags & kEnterUnownedLand) != 0);
  }
  return set;
}
