// The end-of-day expiry of old news over every region in play.
#include <atomic>

#include "data/game_options.h"
#include "world/news_board.h"
#include "world/world.h"

void ExpireOldNewsOfActiveRegions(CWorld& world) {
  const GameOptions& options = Options();
  // The simulation thread stores the date while the window thread expires news.
  const uint32_t today = std::atomic_ref<uint32_t>(world.gameState.currentDay).load(std::memory_order_relaxed);
  for (int slot = 0; slot <= world.HighestSlot(); ++slot)
    if (RegionIsActive(world.PlayerRegion(slot), false))
      world.news.ExpireOld(slot, today, options.emailDelDays, options.newsDelDays);
}
