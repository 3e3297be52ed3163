// The end-of-day expiry of old news over every region in play.
#include "data/game_options.h"
#include "regions/news_board.h"
#include "world/world.h"

void ExpireOldNewsOfActiveRegions(CWorld& world) {
  const GameOptions& options = Options();
  const uint32_t today = world.gameState.currentDay;
  for (int slot = 0; slot <= world.HighestSlot(); ++slot)
    if (RegionIsActive(world.PlayerRegion(slot), false))
      world.news.ExpireOld(slot, today, options.emailDelDays, options.newsDelDays);
}
