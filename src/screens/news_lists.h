#pragma once
// The news panels' list of the local region's news.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Filters a news list's filterMask selects beside the classes below.
namespace news_filter {
inline constexpr uint32_t kCategory = 0x100;  // the event's category is the request's
inline constexpr uint32_t kPosition = 0x200;  // one of the item's two map positions is the request's
}  // namespace news_filter

// Classes of a news item: of one region (1 a player's, 2 another's, 4 none; 8 the bound region's),
// of two regions (0x20; 0x10 when either is the bound region).
namespace news_class {
inline constexpr uint32_t kPlayers = 0x1;
inline constexpr uint32_t kOthers = 0x2;
inline constexpr uint32_t kNoRegion = 0x4;
inline constexpr uint32_t kBoundRegion = 0x8;
inline constexpr uint32_t kPairWithBound = 0x10;
inline constexpr uint32_t kPair = 0x20;
}  // namespace news_class

struct NewsListRequest {
  bool grouped = false;
  int32_t category = 0;   // with news_filter::kCategory
  uint32_t position = 0;  // with news_filter::kPosition
};

// The local region's news items whose event is shown in the news (not a status-line event), whose
// importance reaches the player's threshold for its kind ("showlevels:" 0 for news of one region, 1
// for news of two) and whose class shares a bit with the list's filterMask (0: all), walked under the
// news lock. In the list's own order (sort selector 0), by text (1), else newest first; rows of the
// list's row template, built at once, holding the item; the order turns over while "bnewsatbottom:"
// is on.
// Returns the number of items listed.
int32_t FillNewsList(CGameInterface& ui, Coblistbox& list, const NewsListRequest& request);
