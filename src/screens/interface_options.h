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
inline constexpr Switch kUnitHudFlag{0, 1u << 31};         // "bunithudflag:"
inline constexpr Switch kPauseOnEvent{3, 1u << 26};        // "bpauseonevent:"
inline constexpr Switch kFormationMoveSpeed{3, 1u << 27};  // "bformationmovespeed:"
inline constexpr Switch kExtendedGroups{3, 1u << 30};      // "bextbgett:"

// The options screen's check boxes.
inline constexpr Switch kShowEquipInUnitLists{0, 1u << 15};  // "bshowequipulistob:"
inline constexpr Switch kUnitHudMulti{0, 1u << 19};          // "bunithudmulti:"
inline constexpr Switch kUnitHudPlayerColour{0, 1u << 22};   // "bunithudpcolor:"
inline constexpr Switch kUnitHudSmall{0, 1u << 23};          // "bunithudssize:"
inline constexpr Switch kUnitNoZoom{0, 1u << 25};            // "bunitnozoom:"
inline constexpr Switch kUnitAllPath{0, 1u << 29};           // "bunitallpath:"
inline constexpr Switch kShowGrid{1, 1u << 5};               // "ovshowgrid:"
inline constexpr Switch kShowResources{1, 1u << 7};          // "ovshowresources:"
inline constexpr Switch kShowSupply{1, 1u << 8};             // "ovshowsupply:"
inline constexpr Switch kShowLineOfSight{1, 1u << 11};       // "ovshowlos:"
inline constexpr Switch kShowHighGround{1, 1u << 12};        // "ovshowhighground:"
inline constexpr Switch kShowGroundDefence{1, 1u << 16};     // "ovshowgrounddef:"
inline constexpr Switch kShowCloseCombat{1, 1u << 17};       // "ovshowclosecombat:"
inline constexpr Switch kShowRangeCircle{1, 1u << 18};       // "ovshowrangecircle:"
inline constexpr Switch kShowCityNames{1, 1u << 20};         // "ovshowcitynames:"
inline constexpr Switch kMapNoEdgeRotation{1, 1u << 23};     // "mapnoedgerot:"
inline constexpr Switch kAutoMapPitch{1, 1u << 24};          // "bautomappitch:"
inline constexpr Switch kSoundMute{2, 1u << 22};             // "bsoundmute:"
inline constexpr Switch kMusicMute{2, 1u << 23};             // "bmusicmute:"
}  // namespace player_option

inline bool IsOn(const GameOptions& options, player_option::Switch option) {
  return (options.flagWords[static_cast<size_t>(option.word)] & option.bit) != 0;
}

// Money and production are kept per day: 365 when the player shows them per year ("dayannual:"),
// else 1.
inline float PerYearFactor(const GameOptions& options) {
  return (options.flagWords[interface_option::kWord] & interface_option::kDayAnnual) ? 365.0f : 1.0f;
}
