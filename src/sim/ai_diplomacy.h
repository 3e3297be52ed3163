#pragma once
// The region AI's replies to what other regions sent it: the diplomatic offers, treaty notices and
// cancellation notices in its region's news list. It accepts an offer with the deal command, refuses
// it with a reasoned news item to the sender, or sends back a counter-offer that asks for money; every
// item it handled leaves the list.
#include <array>
#include <cstddef>
#include <cstdint>

class CWorld;
struct RegionAiState;

namespace ai_diplomacy {

// News sent to the region whose offer is answered.
inline constexpr int kDeclinedNews = 401;
inline constexpr int kCounterOfferNews = 405;
inline constexpr int kDislikedSenderNews = 490;    // reason 4, the sender is not liked
inline constexpr int kUnreliableSenderNews = 491;  // reason 4, the sender's word counts for little
inline constexpr int kDistrustedSenderNews = 494;  // reason 4, the sender is distrusted outright

// The news a sender gets for a refusal, by the reason the evaluation gives (0..8); a reason beyond
// the table is declined plainly. The game data carries no such table, so every reason is declined
// with the same news unless reason 4 finds a sharper one.
inline constexpr std::array<int, 9> kRefusalNews = [] {
  std::array<int, 9> table{};
  for (size_t reason = 1; reason < table.size(); ++reason) table[reason] = kDeclinedNews;
  return table;
}();

// A counter-offer: its kind word, the days it stays open, and the least money it asks for.
inline constexpr uint32_t kCounterOfferKind = 770;
inline constexpr uint32_t kCounterOfferLifetimeDays = 15;
inline constexpr float kLeastCounterDemand = 1e8f;

}  // namespace ai_diplomacy

// Once a day, on the AI thread of the region at `slot`: answers the items of its news list and takes
// the answered ones off it. The news lock is held only to copy the items and to take them off; the
// commands and news go out after it is let go. Items that a screen shows are left alone. Nothing for
// a region that is not computer-led or that this machine does not act for.
void AiPlanDiplomacy(CWorld& world, int slot, RegionAiState& ai);
