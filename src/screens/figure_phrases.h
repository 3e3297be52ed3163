#pragma once
// The localised phrases ("localphrases") and words ("localwords") the region figures and the product
// panels show by index.
namespace figure_phrase {
inline constexpr int kAtPeace = 15;
inline constexpr int kAtWar = 16;
inline constexpr int kNoDemand = 43;        // a stock's days when nothing is demanded
inline constexpr int kNeverRunsOut = 79;    // a stock's days when production covers consumption
inline constexpr int kRegionSentence = 26;  // "localwords": a sentence naming the region ("%s")
}  // namespace figure_phrase
