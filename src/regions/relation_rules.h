#pragma once
// Small rules shared by the treaty, war and political-effect code: treaty rows and weights, the
// bloc leaders' sign, the session's political options and the interface refresh.
#include <cmath>
#include <cstdint>
#include <mutex>

#include "data/game_options.h"
#include "world/region.h"
#include "world/treaty_definition.h"
#include "world/world.h"

namespace relation_rules {

inline constexpr int kAllianceSlot = 1;
inline constexpr int kTruceSlot = 3;
inline constexpr int kPeaceSlot = 4;
inline constexpr int kMutualDefenceSlot = 10;  // the relation mask's treaty bit
inline constexpr int kChildAllianceSlot = 12;
inline constexpr int kSharingSlot30 = 30;

inline bool IsTreatySlot(int slot) { return slot >= 0 && slot < kTreatySlotCount; }
// Region sets and the relation arrays hold regions 0..255.
inline bool IsRegionIndex(int region) { return region >= 0 && region < 256; }

// The row weight of a treaty slot; 0 for a slot without a row or a weight that is not finite.
inline float TreatyWeight(const CWorld& world, int slot) {
  if (slot < 1 || static_cast<size_t>(slot) >= world.treaties.size()) return 0.0f;
  const float weight = world.treaties[static_cast<size_t>(slot)].weight;
  return std::isfinite(weight) ? weight : 0.0f;
}

// The parent slot of a treaty row (0 = none).
inline int TreatyParent(const CWorld& world, int slot) {
  if (slot < 1 || static_cast<size_t>(slot) >= world.treaties.size()) return 0;
  return world.treaties[static_cast<size_t>(slot)].parentSlot;
}

// +1 toward the first bloc leader, -1 toward the second, 0 toward any other region.
inline float BlocSign(const CWorld& world, int other) {
  const uint8_t first = world.gameState.blocLeaderSlots[0];
  const uint8_t second = world.gameState.blocLeaderSlots[1];
  if (other > 0 && other == second) return -1.0f;
  if (other > 0 && other == first) return 1.0f;
  return 0.0f;
}

// The active region (status neither 0 nor 5) of a region number, or null.
inline CRegion* ActiveRegion(CWorld& world, int number) {
  CRegion* region = IsRegionIndex(number) ? world.PlayerRegion(number) : nullptr;
  return RegionIsActive(region, false) ? region : nullptr;
}

// Political effect option A (session byte 24) and B (byte 63).
inline float OptionA(const CWorld& world) { return world.sessionSettings.difficulty[2]; }
inline float OptionB(const CWorld& world) { return world.sessionSettings.approvalEffect; }

// The local option ("bextemails:") that tells the player of alliances and wars between others.
inline bool TellsOfOthersRelations() { return (Options().flagWords[3] & 0x20000000u) != 0; }

// Asks the interface to rebuild what it shows.
inline void RequestFullRefresh(CWorld& world) { world.Port().RequestFullRefresh(); }

// A non-finite value counts as 0, so that no NaN reaches a record.
inline float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// Runs `use` on the copy a pass selects. The working copy is read and written under the region's
// working-copy lock (the simulation thread may be copying the confirmed copy over it); the confirmed
// copy belongs to the simulation thread alone.
template <typename Use>
decltype(auto) WithSelectedCopy(CRegion& region, bool confirmed, Use&& use) {
  std::unique_lock<std::recursive_mutex> hold;
  if (!confirmed) hold = std::unique_lock<std::recursive_mutex>(region.WorkingCopyLock());
  return use(region.State(confirmed));
}

// Brings part of the confirmed copy into the working copy at once (confirmed passes only).
template <typename Copy>
void CopyToWorking(CRegion& region, Copy&& copy) {
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  copy(region.working, static_cast<const RegionState&>(region.confirmed));
}

}  // namespace relation_rules
