#pragma once
// The player's interface switches that the screens' values follow (bits of the options' flag words,
// data/game_options.h).
#include <cstdint>

#include "data/game_options.h"

namespace interface_option {
inline constexpr int kWord = 2;                         // the interface flag word
inline constexpr uint32_t kTwentyFourHours = 1u << 17;  // "b24hformat:"
inline constexpr uint32_t kDayAnnual = 1u << 18;        // "dayannual:"
}  // namespace interface_option

// The player's switches that the options screen shows as check boxes, by flag word and bit.
namespace player_option {
struct Switch {
  int word;
  uint32_t bit;
};
inline constexpr Switch kFullMapShow{0, 1u << 17};         // "bfullmapshow:"
inline constexpr Switch kUnitHudOn{0, 1u << 18};           // "bunithudon:"
inline constexpr Switch kUnitHudCenter{0, 1u << 20};       // "bunithudcenter:"
inline constexpr Switch kShowWater{1, 1u << 13};           // "ovshowwater:"
inline constexpr Switch kShowGarrisons{1, 1u << 29};       // "ovshowgarrisons:"
inline constexpr Switch kAutoDeploySet{2, 1u << 20};       // "bautodeployset:"
inline constexpr Switch kContinuousSet{2, 1u << 21};       // "bcontinuousset:"
inline constexpr Switch kShowCurrentBorders{1, 1u << 30};  // "ovshowcurrbord:"
inline constexpr Switch kNoTipShow{3, 1u << 18};           // "bnotipshow:"
inline constexpr Switch kFormationMoveShift{3, 1u << 23};  // "bformationmoveshift:"
inline constexpr Switch kShowMixedInLists{0, 1u << 13};    // "bshowmixedinlists:"
inline constexpr Switch kDistanceHexes{0, 1u << 30};       // "bdistancehexes:"
inline constexpr Switch kPauseOnEvent{3, 1u << 26};        // "bpauseonevent:"
}  // namespace player_option

inline bool IsOn(const GameOptions& options, player_option::Switch option) {
  return (options.flagWords[static_cast<size_t>(option.word)] & option.bit) != 0;
}

// Money and production are kept per day: 365 when the player shows them per year ("dayannual:"),
// else 1.
inline float PerYearFactor(const GameOptions& options) {
  return (options.flagWords[interface_option::kWord] & interface_option::kDayAnnual) ? 365.0f : 1.0f;
}
