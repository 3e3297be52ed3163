#pragma once
// The end-of-game check of each day, by the session's victory type ("svictorycond:").
#include <cstdint>

class CWorld;

// Victory types.
inline constexpr int kSupportVictory = 3;    // the leading region of world support, after the closing day
inline constexpr int kFirstScoreVictory = 4;  // 4..9: the best of one score, after the closing day
inline constexpr int kLastScoreVictory = 9;
inline constexpr int kSphereVictory = 10;    // one bloc holds (nearly) every region in its sphere

// Outcome codes stored in the game state (0 while the game goes on). They name how the game was
// decided, the same on every machine; whether this machine's player won follows from the winners.
namespace outcome {
inline constexpr uint32_t kAlliedVictory = 2;
inline constexpr uint32_t kScoreVictory = 4;
inline constexpr uint32_t kSupportVictory = 5;
inline constexpr uint32_t kTimeoutVictory = 8;
inline constexpr uint32_t kSphereVictory = 10;
inline constexpr uint32_t kTimeOut = 98;
}  // namespace outcome

// Decides the game when its victory condition is met: outcome, winner byte and winners set, the
// annexation of the losers in a support victory, and the game event (99 when the local region is
// among the winners, else 98) posted to the window. Countdown events go to the local region.
void CheckEndOfGame(CWorld& world);
