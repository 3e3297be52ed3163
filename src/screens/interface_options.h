#pragma once
// The player's interface switches that the screens' values follow (bits of the options' flag words,
// data/game_options.h).
#include <cstdint>

#include "data/game_options.h"

namespace interface_option {
inline constexpr int kWord = 2;                          // the interface flag word
inline constexpr uint32_t kTwentyFourHours = 1u << 17;   // "b24hformat:"
inline constexpr uint32_t kDayAnnual = 1u << 18;         // "dayannual:"
}  // namespace interface_option

// Money and production are kept per day: 365 when the player shows them per year ("dayannual:"),
// else 1.
inline float PerYearFactor(const GameOptions& options) {
  return (options.flagWords[interface_option::kWord] & interface_option::kDayAnnual) ? 365.0f : 1.0f;
}
