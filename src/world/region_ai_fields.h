#pragma once
// The region AI's own fields of the region record. Several AI threads write them (a war decision
// names the enemy in every region, a region sets its allies' targets), so every access goes through
// these atomic views; the confirmed simulation writes them only where a scheduled war sets a target.
#include <atomic>
#include <cstdint>

#include "world/region_record.h"

// Bits of RegionRecord::aiFlags.
namespace region_ai_flags {
inline constexpr uint32_t kOfferToHuman = 0x2;  // an alliance or peace offer went to a human region
inline constexpr uint32_t kMobilisation = 0x4;  // mobilisation phase
inline constexpr uint32_t kLanding = 0x8;       // landing phase: the landing target is active
inline constexpr uint32_t kSmallAttack = 0x10;  // the attack target asks for a small force
inline constexpr uint32_t kTreaty30OfferToHuman = 0x20;
inline constexpr uint32_t kTreaty12OfferToHuman = 0x40;
inline constexpr uint32_t kTreaty10OfferToHuman = 0x80;
inline constexpr uint32_t kFirstRunDone = 0x100;
inline constexpr uint32_t kTradeEntryDone = 0x200;  // set by the trade entry command
}  // namespace region_ai_flags

inline std::atomic_ref<uint8_t> AiAttackTarget(RegionRecord& rec) {
  return std::atomic_ref<uint8_t>(rec.aiAttackTarget);
}
inline std::atomic_ref<uint8_t> AiLandingTarget(RegionRecord& rec) {
  return std::atomic_ref<uint8_t>(rec.aiLandingTarget);
}
inline std::atomic_ref<uint8_t> AiSharedEnemy(RegionRecord& rec) { return std::atomic_ref<uint8_t>(rec.aiSharedEnemy); }
inline std::atomic_ref<uint32_t> AiFlags(RegionRecord& rec) { return std::atomic_ref<uint32_t>(rec.aiFlags); }
