/*
 * Records a designated-hex win in the world's game state, then posts an event code chosen by the
 * local region.
 */
#include "world/game_end_message.h"

#include <cstdint>

#include "world/game_command.h"
#include "world/world.h"

namespace {
constexpr uint32_t kLocalRegionWon = 99;
constexpr uint32_t kAnotherRegionWon = 98;
constexpr uint32_t kDesignatedHexTaken = 3;  // the game's outcome
}  // namespace

void PostGameEndMessage(CWorld& world, bool localRegionWon) {
  world.Port().PostGameEvent(localRegionWon ? kLocalRegionWon : kAnotherRegionWon);
}

void WinAtDesignatedHex(CWorld& world, int region) {
  world.gameState.outcome = kDesignatedHexTaken;
  world.gameState.winners.Add(region);
  // With local region 5, a win by region 5 posts 99, one by region 7 posts 98.
  PostGameEndMessage(world, region == LocalRegionIndex(world));
}
