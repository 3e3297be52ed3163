#pragma once
// The news item of a game event, filled from the event's definition as every raised event's item is:
// its category, level, importance and kind of news, the subject, a value and four parameters.
#include <array>
#include <cstdint>
#include <memory>

#include "world/news_list.h"

class CRegion;
class CWorld;

struct EventNewsContent {
  int subject = 0;  // the acting region the item names
  uint32_t value = 0;
  const char* text = nullptr;  // the definition text to show instead of the event's own (may be null)
  std::array<uint32_t, 4> parameters{};
  int importanceBonus = 0;
  uint8_t tag = 0;
};

// The item of event `id` that region `source` sends to region `target` (its one recipient), not
// yet propagated. Null while news is off, and for an event without a definition or switched off.
// A value of 0 for an item whose subject is the source names the source's minister of the event's
// category.
std::unique_ptr<CNewsList> MakeEventNews(const CWorld& world, const CRegion& source, int target, int id,
                                         const EventNewsContent& content);
