/*
 * Collects the local region's news into a temporary vector, sorts it and hands the rows to a
 * ListFill. The walk drops items by event, filter bits and class, keeping for the others a raw
 * pointer, the text to show and a time stamp. Those pointers stay valid only under the news lock,
 * so collecting, sorting and emitting all happen within one hold of it. The count goes both to the
 * group counts and to the caller.
 */
#include "screens/news_lists.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "regions/event_table.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kNewsAtBottom = 1u << 8;  // options flag word 0: "bnewsatbottom:"
constexpr const char* kNoText = "--";

struct Listed {
  CNewsList* item;
  std::string text;
  uint64_t stamp;
};

// The item's class, or 0 when its importance does not reach the threshold of its kind.
uint32_t ClassOf(CWorld& world, const CNewsList& item, const EventDefinition& def, int bound) {
  const std::array<int32_t, 4>& levels = Options().showLevels;
  // An event with both kind flags is judged as the first kind alone.
  if (def.deliveryFlags & event_delivery::kFirstKind) {
    if (item.rec.importance < levels[0]) return 0;
    const int region = item.rec.subject;
    // Returns before the comparison with the bound region, so an item without a region does not
    // get kBoundRegion even when bound is 0.
    if (region == 0) return news_class::kNoRegion;
    const CRegion* record = world.PlayerRegion(region);
    uint32_t kinds =
        record != nullptr && record->status == region_status::kActiveHuman ? news_class::kPlayers : news_class::kOthers;
    // This bit joins the owner bit: a player's region that is also the bound one gives 0x1 | 0x8 =
    // 0x9, which a filter of either bit lets through.
    if (region == bound) kinds |= news_class::kBoundRegion;
    return kinds;
  }
  if (def.deliveryFlags & event_delivery::kSecondKind) {
    if (item.rec.importance < levels[1]) return 0;
    int first = 0, second = 0;
    item.GetRegions(world, &first, &second);
    return news_class::kPair | (first == bound || second == bound ? news_class::kPairWithBound : 0);
  }
  return 0;
}

}  // namespace

int32_t FillNewsList(CGameInterface& ui, Coblistbox& list, const NewsListRequest& request) {
  CWorld& world = ui.TheWorld();
  const CRegion* local = world.localRegion;
  const uint32_t mask = list.filterMask;
  // The low byte selects classes and the higher bits are separate filters: a mask of 0x109 asks
  // for classes 0x9 and for a matching category.
  const uint32_t classes = mask & 0xFF;
  ListFill fill(list, 1);
  auto& counts = ClearedGroupCounts(ui, 32);
  std::vector<Listed> listed;
  // Items are freed under the news lock: it is held until the rows hold them.
  std::lock_guard<std::recursive_mutex> hold(world.news.Lock());
  if (local != nullptr) {
    world.news.ForEachItem(local->regionNumber, [&](CNewsList& item) {
      const EventDefinition* def = FindEventDefinition(world, item.rec.eventId);
      if (def == nullptr || (def->deliveryFlags & event_delivery::kStatusLine) != 0) return true;
      if ((mask & news_filter::kCategory) && def->category != request.category) return true;
      if ((mask & news_filter::kPosition) && item.GetValue(world, 0) != request.position &&
          item.GetValue(world, 1) != request.position)
        return true;
      const uint32_t kinds = ClassOf(world, item, *def, ui.boundRegion);
      // Class 0 is dropped even when the list names no classes, so the importance thresholds hold
      // for an unfiltered list too.
      if (kinds == 0 || (classes != 0 && (kinds & classes) == 0)) return true;
      const std::string& text = item.GetText();
      // The day fills the upper half of the stamp, so day 3 tick 5 ranks as newer than day 2 tick
      // 900.
      listed.push_back(
          {&item, text.empty() ? kNoText : text, static_cast<uint64_t>(item.rec.dayNumber) << 32 | item.rec.tick});
      return true;
    });
  }
  counts[0] = static_cast<uint32_t>(listed.size());
  if (list.sortByValue == 1) {
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.text < b.text; });
  } else if (list.sortByValue != 0) {
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.stamp > b.stamp; });
  }
  // Rows go in at the head while the news are kept at the bottom: the order turns over.
  if ((Options().flagWords[0] & kNewsAtBottom) != 0) std::reverse(listed.begin(), listed.end());
  if (ListsGroupRows(list, request.grouped, 0))
    for (const Listed& entry : listed) fill.AddInOrder(0, BindingValue::Reference(entry.item), entry.text);
  ListFill::RowOptions options;
  options.grouped = request.grouped;
  options.headerForEmptyGroups = true;
  options.buildNow = true;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return static_cast<int32_t>(listed.size());
}
