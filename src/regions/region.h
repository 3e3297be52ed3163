#pragma once
// A region (nation) in memory: the stored record plus what lives beside it (its name). Reached
// through the world's tables by region number (the player slot) or record index.
//
// Every game command that changes a region is applied twice: at once on the posting machine to the
// working copy (confirmed = false), and at its due tick on every machine to the confirmed copy
// (confirmed = true). The outstanding-change counter ties the two: FinishChange keeps the copies
// equal whenever no change is outstanding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "regions/region_record.h"

inline constexpr size_t kRegionImageSize = sizeof(RegionRecord);

// Relation classes of another region toward this one.
namespace relation_class {
inline constexpr int kSelf = 0;
inline constexpr int kAllied = 1;
inline constexpr int kNeutral = 2;
inline constexpr int kAtWar = 3;
}  // namespace relation_class

// Bits of a relation mask.
namespace relation_mask {
inline constexpr uint32_t kSelf = 1;
inline constexpr uint32_t kAllied = 2;
inline constexpr uint32_t kNeither = 4;
inline constexpr uint32_t kAtWar = 8;
inline constexpr uint32_t kTreatySlot10 = 16;
}  // namespace relation_mask

class CRegion : public RegionRecord {
 public:
  // A new region is all zero bytes with its list words reset.
  CRegion();

  std::string name;  // "regionname"; reaches files through the game part's string block

  // Zeroes the words that must not survive a creation or a load: 60, 220, 43160, both copies'
  // capitals and the first four base hexes of both copies.
  CRegion& InitLists();

  bool IsActive(bool countEliminated) const;
  // Status 0 becomes 3; other values stay.
  void SetDefaultStatus();

  RegionState& State(bool confirmed) { return confirmed ? this->confirmed : working; }
  const RegionState& State(bool confirmed) const { return confirmed ? this->confirmed : working; }

  int GetRelationClass(bool confirmed, int other) const;
  bool HasRelation(bool confirmed, int other, uint32_t mask) const;

  // The end of every change: unconfirmed raises the counter; confirmed lowers it when above 0 and,
  // when it then stands at 0, copies the whole confirmed state over the working state.
  void FinishChange(bool confirmed);
  // The command executor's own count for every command it applies (no copy).
  void CountCommandPass(bool confirmed);

  // The stored image: 43,604 bytes, every byte kept, reserved stretches included.
  void StoreImage(std::span<uint8_t, kRegionImageSize> out) const;
  void LoadImage(std::span<const uint8_t, kRegionImageSize> in);
};

inline bool RegionIsActive(const CRegion* region, bool countEliminated) {
  return region != nullptr && region->IsActive(countEliminated);
}
