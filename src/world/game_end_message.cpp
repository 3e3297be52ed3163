#include "world/game_end_message.h"

#include <cstdint>

#include "world/world.h"

namespace {
constexpr uint32_t kLocalRegionWon = 99;
constexpr uint32_t kAnotherRegionWon = 98;
}  // namespace

void PostGameEndMessage(CWorld& world, bool localRegionWon) {
  world.Port().PostGameEvent(localRegionWon ? kLocalRegionWon : kAnotherRegionWon);
}
