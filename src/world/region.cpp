/*
 * Answers status and relation queries for a region, steps the counter that ties its working copy
 * to the confirmed one, and moves its record to and from a byte image. A posted change raises
 * outstandingChanges and its confirmed pass lowers it; when FinishChange then finds it at 0, the
 * confirmed state overwrites the working one. The counter steps hold workingLock_, which is
 * recursive so that ApplyChange can keep it across FinishChange.
 */
#include "world/region.h"

#include <cstring>

#include "world/command_pass_tally.h"
#include <limits>
#include <type_traits>

// StoreImage and LoadImage copy the record with memcpy, which is defined only for trivially
// copyable types.
static_assert(std::is_standard_layout_v<RegionRecord> && std::is_trivially_copyable_v<RegionRecord>);

CRegion::CRegion() : RegionRecord{} { InitLists(); }

CRegion& CRegion::InitLists() {
  largestCityPosition = 0;
  chanceCityPosition = 0;
  dayLargestCityPosition = 0;
  for (RegionState* state : {&working, &confirmed}) {
    state->capitalX = 0;
    state->capitalY = 0;
    for (int i = 0; i < 4; ++i) state->baseHexes[i] = 0;
  }
  return *this;
}

bool CRegion::IsActive(bool countEliminated) const {
  const int32_t current = LoadStatus();
  if (current == region_status::kNone) return false;
  if (current == region_status::kEliminated) return countEliminated;
  return true;
}

void CRegion::SetDefaultStatus() {
  if (status == region_status::kNone) status = region_status::kActiveComputer;
}

int CRegion::GetRelationClass(bool confirmedCopy, int other) const {
  if (other == regionNumber) return relation_class::kSelf;
  const RegionState& state = State(confirmedCopy);
  if (state.alliedSet.Has(other)) return relation_class::kAllied;
  if (state.warSet.Has(other)) return relation_class::kAtWar;
  return relation_class::kNeutral;
}

bool CRegion::HasRelation(bool confirmedCopy, int other, uint32_t mask) const {
  if (other < 0 || other > 255) return false;
  const RegionState& state = State(confirmedCopy);
  uint32_t classBit = relation_mask::kNeither;
  if (other == regionNumber) {
    classBit = relation_mask::kSelf;
  } else if (state.warSet.Has(other)) {
    classBit = relation_mask::kAtWar;
  } else if (state.alliedSet.Has(other)) {
    classBit = relation_mask::kAllied;
  }
  if ((mask & classBit) != 0) return true;
  // Slot 10 is tested apart from the class bit: mask 18 (2 + 16) matches a neutral region in that
  // treaty, though 18 & 4 is 0.
  return (mask & relation_mask::kTreatySlot10) != 0 && state.treatySets[10].Has(other);
}

void CRegion::FinishChange(bool confirmedCopy) {
  std::lock_guard<std::recursive_mutex> hold(workingLock_);
  CommandPassTally::Note(*this, confirmedCopy);
  if (!confirmedCopy) {
    if (outstandingChanges < std::numeric_limits<int16_t>::max()) ++outstandingChanges;
    return;
  }
  // A counter below 0 can only come from a damaged file; it counts as no outstanding change.
  if (outstandingChanges < 0) outstandingChanges = 0;
  if (outstandingChanges > 0) --outstandingChanges;
  // With two changes posted, the first confirmation leaves the counter at 1 and the working copy
  // keeps the second change; copying then would erase it until its own confirmation.
  if (outstandingChanges == 0) working = confirmed;
}

void CRegion::CountCommandPass(bool confirmedCopy) {
  std::lock_guard<std::recursive_mutex> hold(workingLock_);
  CommandPassTally::Note(*this, confirmedCopy);
  if (!confirmedCopy) {
    if (outstandingChanges < std::numeric_limits<int16_t>::max()) ++outstandingChanges;
  } else if (outstandingChanges > 0) {
    --outstandingChanges;
  }
}

void CRegion::StoreImage(std::span<uint8_t, kRegionImageSize> out) const {
  std::lock_guard<std::recursive_mutex> hold(workingLock_);
  // Only the RegionRecord base is copied; the name, the pending reservations and the lock stay out
  // of the image.
  std::memcpy(out.data(), static_cast<const RegionRecord*>(this), kRegionImageSize);
}

void CRegion::LoadImage(std::span<const uint8_t, kRegionImageSize> in) {
  std::memcpy(static_cast<RegionRecord*>(this), in.data(), kRegionImageSize);
}
