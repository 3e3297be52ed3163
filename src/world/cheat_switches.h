#pragma once
// The console's cheat switches as the simulation reads them. They are this machine's own setting,
// so they act only in a game played alone: in a network game every machine must compute the same
// world, and no other machine would follow. The console flips them under the simulation lock, so a
// reader on the simulation thread sees one value for the whole of its step; the AI threads read
// them as they are at the moment.
#include <atomic>
#include <cstdint>

#include "data/game_options.h"
#include "world/world.h"

// Whether the cheat switch `flag` (GameOptions::kCheat...) acts in this world.
inline bool CheatSwitchOn(const CWorld& world, uint32_t flag) {
  return !world.Net().multiplayer &&
         (std::atomic_ref<uint32_t>(Options().flagWordAfter).load(std::memory_order_relaxed) & flag) != 0;
}
