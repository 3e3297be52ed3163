// 1473: a seat's flag, shown while the network slot of the bound value is in use and plays a nation.
// 1551: the same for any slot that plays a nation, whatever its state. 1470: the flag of the second
// region a news item names (the subject), hidden without one.
#include "screens/region_flag_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/region_name_box.h"
#include "world/net_slot.h"
#include "world/news_list.h"
#include "world/world.h"

namespace {

void ShowFlag(DisplayCall& call, int region) {
  call.visible = region > 0;
  if (call.visible) SetRegionNameBox(call.context.world, call.object, region, true);
}

void SeatFlag(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  ShowFlag(call, slot && slot->state == net_slot_state::kInUse ? slot->region : 0);
}

void SlotFlag(DisplayCall& call) {
  const std::optional<NetSlot> slot = BoundNetSlot(call);
  ShowFlag(call, slot ? slot->region : 0);
}

void NewsSubjectFlag(DisplayCall& call) {
  const CNewsList* news = call.sources.news;
  ShowFlag(call, news != nullptr ? news->rec.subject : 0);
}

constexpr CaseEntry kCases[] = {
    {1470, NewsSubjectFlag},
    {1473, SeatFlag},
    {1551, SlotFlag},
};

}  // namespace

std::span<const CaseEntry> RegionFlagDisplayCases() { return kCases; }
