// The timed message: the news item of the local region that the screens show for a while.
#include <mutex>

#include "data/game_options.h"
#include "screens/game_interface.h"
#include "world/command_clock.h"
#include "world/news_board.h"
#include "world/world.h"

namespace {

// "opdelaysms:" entry: how long a timed message shows, in milliseconds.
constexpr size_t kTimedMessageShowDelay = 5;

}  // namespace

// Walks the entries in the order queued: one shown already stays until its time has passed (an
// entry whose start lies ahead of the clock is skipped); one not yet shown starts now unless it
// was queued too long ago (more than 60 + 4 x importance ticks before the game's tick). Of the
// entries left, the most important item shows; among equals the later one.
bool CGameInterface::PollTimedMessages(uint32_t now) {
  CWorld& game = TheWorld();
  const uint64_t gameTick = LoadCurrentTick(game);
  const uint64_t showFor = Options().opDelaysMs[kTimedMessageShowDelay];
  std::lock_guard<std::recursive_mutex> hold(game.news.Lock());
  timedMessage = nullptr;
  for (TimedMessageEntry& entry : game.news.timedMessages) {
    if (entry.shownSince != 0) {
      if (now >= entry.shownSince + showFor || entry.shownSince > now) continue;
    } else {
      if (uint64_t{entry.queuedTick} + 4u * entry.importance + 60u < gameTick) continue;
      entry.shownSince = now;
    }
    if (timedMessage != nullptr && entry.importance < timedMessage->rec.importance) continue;
    timedMessage = entry.item;
  }
  PublishShownNews();
  return timedMessage != nullptr;
}
