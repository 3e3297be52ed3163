#include "world/game_end_message.h"

#include <cstdint>

#include "platform/message_pump.h"

namespace {
constexpr uint64_t kLocalRegionWon = 99;
constexpr uint64_t kAnotherRegionWon = 98;
}  // namespace

void PostGameEndMessage(bool localRegionWon) {
  platform::MainPump().Post(WM_APP + 2, localRegionWon ? kLocalRegionWon : kAnotherRegionWon);
}
