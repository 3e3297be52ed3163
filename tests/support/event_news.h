#pragma once
// Game events made visible in a test: definitions that turn each raised id into a news item of the
// receiving region (when it is this machine's player), and the ids of the items a region holds.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "regions/event_table.h"
#include "world/game_data_records.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace event_news {

// Every id given becomes an event shown as first-kind news.
inline void DefineEvents(CWorld& world, std::initializer_list<int> ids) {
  world.eventDefinitions.resize(kEventDefinitionCapacity);
  for (const int id : ids) {
    auto& def = world.eventDefinitions[static_cast<size_t>(id)];
    def = std::make_unique<EventDefinition>();
    def->id = static_cast<uint16_t>(id);
    def->level = 1;
    def->deliveryFlags = event_delivery::kFirstKind;
    def->newsSwitch = 1;
    def->importance = 100;
    def->texts[2] = "event";
  }
}

// Makes `region` this machine's player: its events are kept as news.
inline void WatchAs(CWorld& world, int region) {
  world.gameState.localSlot = region;
  world.localRegion = world.PlayerRegion(region);
}

// The event ids of the region's news items, in ascending order.
inline std::vector<uint32_t> NewsIds(CWorld& world, int region) {
  std::vector<uint32_t> ids;
  world.news.ForEachItem(region, [&](CNewsList& item) {
    ids.push_back(item.rec.eventId);
    return true;
  });
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace event_news
