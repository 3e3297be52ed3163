/*
 * Grades one technology or unit type for the local region. A base status comes from what the
 * region holds, an open research entry then overrides it, and only a pending or waiting result
 * goes on to the capacity and prerequisite tests. Held and under-way items return before those
 * tests.
 */
#include "screens/item_availability.h"

#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

namespace status {
inline constexpr int kNone = 0;
inline constexpr int kPending = 1;
inline constexpr int kWaiting = 2;
inline constexpr int kUnderWay = 3;
inline constexpr int kHeld = 4;
inline constexpr int kNoCapacity = 5;
inline constexpr int kMissingPrerequisite = 6;
}  // namespace status

constexpr uint32_t kWaitingBit = 1u << 29;

}  // namespace

int GetItemAvailabilityFlags(CWorld& world, const CResearchList* entry, int item, int kind) {
  CRegion* local = world.localRegion;
  if (local == nullptr) return status::kNone;
  if (entry != nullptr) {
    item = static_cast<int>(entry->rec.itemIndex);
    kind = entry->rec.kind;
  }
  int result = status::kNone;
  if (kind == item_kind::kTechnology) {
    result = local->HasTech(world, item) ? status::kHeld : status::kNone;
  } else if (kind == item_kind::kUnitType) {
    result = local->IsUnitTypeAvailable(world, item)                            ? status::kHeld
             : local->IsItemEntryOpen(world, false, item, item_kind::kUnitType) ? status::kWaiting
                                                                                : status::kNone;
  }
  // An entry that is still open replaces the base status, even kHeld; a closed one leaves it as
  // found above.
  if (entry != nullptr && (entry->Status(false) & item_status::kClosed) == 0) {
    if (entry->Status(false) & item_status::kUnderWay) {
      result = status::kUnderWay;
    } else {
      result = (entry->Status(true) & kWaitingBit) ? status::kWaiting : status::kPending;
    }
  }
  if (result != status::kPending && result != status::kWaiting) return result;
  // Tested before the prerequisites, so an item that lacks both reports 5, not 6.
  if (local->dayFacilityCounts[0] == 0) return status::kNoCapacity;
  for (int k = 0; k < 2; ++k) {
    const int prerequisite = local->GetItemPrerequisite(world, kind, item, k);
    // Prerequisite numbers of 0 or below are passed over as no requirement.
    if (prerequisite > 0 && !local->HasTech(world, prerequisite)) return status::kMissingPrerequisite;
  }
  return result;
}
