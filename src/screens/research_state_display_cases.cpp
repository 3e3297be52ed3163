#include "screens/research_state_display_cases.h"

#include <mutex>

#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "regions/technology_table.h"
#include "screens/display_case_helpers.h"
#include "world/hotspots.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/research_list.h"

namespace {

// Bits of an entry's status words that the research icon reads.
constexpr uint32_t kUnderWayBit = 1u << 1;
constexpr uint32_t kKnownWithoutResearchBit = 1u << 27;
constexpr uint32_t kConfirmedDoneBit = 1u << 29;

// The state icons, in the order of the "resstate" words.
enum ResearchIcon : int32_t { kDone = 0, kUnderWay = 1, kWaiting = 2, kCanStart = 3 };

bool CanStart(const DisplayCall& call, const CResearchList& entry) {
  const CRegion* region = call.sources.region;
  return region != nullptr &&
         region->CanStartItem(call.context.world, entry.rec.kind, static_cast<int>(entry.rec.itemIndex));
}

void ItemCanStart(DisplayCall& call) {
  const CResearchList* entry = call.sources.itemEntry;
  call.visible = entry != nullptr && CanStart(call, *entry);
}

void TechnologyName(DisplayCall& call) {
  const TechRecord* tech = TechInTable(call.context.world, BoundNumber(call));
  call.visible = tech != nullptr && !tech->name.empty();
  if (call.visible) call.HandText(tech->name);
}

// 759: hidden without an entry and for one known without research; else under way, done (as the
// simulation has it), able to start, or waiting for what it needs.
void ResearchStateIcon(DisplayCall& call) {
  const CResearchList* entry = call.sources.itemEntry;
  call.visible = entry != nullptr && (entry->Status(false) & kKnownWithoutResearchBit) == 0;
  if (!call.visible) return;
  ResearchIcon icon = kWaiting;
  if ((entry->Status(false) & kUnderWayBit) != 0)
    icon = kUnderWay;
  else if ((entry->Status(true) & kConfirmedDoneBit) != 0)
    icon = kDone;
  else if (CanStart(call, *entry))
    icon = kCanStart;
  ShowFrame(call, icon);
  ShowToolTip(call, LocalizedEntry(LocalTexts().resstate, icon));
}

// The whole value of the bound entry's item for the bound region.
float EntryItemValue(const DisplayCall& call, const CResearchList& entry) {
  return call.sources.region->GetItemValue(call.context.world, entry.rec.kind, static_cast<int>(entry.rec.itemIndex));
}

// 213: the work done on the bound entry as the bar's thumb over the item's whole value (the entry
// keeps what remains to be paid).
void ItemProgressBar(DisplayCall& call) {
  call.KeepText();
  const CResearchList* entry = call.sources.itemEntry;
  if (entry == nullptr || call.sources.region == nullptr || call.views.slideBar == nullptr) return;
  const float value = EntryItemValue(call, *entry);
  call.views.slideBar->SetRangeFromFloat(value);
  call.views.slideBar->SetPositionFromFloat(value - entry->rec.cost);
}

// 752: the research done on the bound entry, as a mark on a bar over the item's whole value (the
// entry keeps what remains to be paid); hidden as the state icon is.
void ResearchProgress(DisplayCall& call) {
  call.KeepText();
  const CResearchList* entry = call.sources.itemEntry;
  call.visible = entry != nullptr && (entry->Status(false) & kKnownWithoutResearchBit) == 0;
  if (!call.visible || call.sources.region == nullptr || call.views.slideBar == nullptr) return;
  const float value = EntryItemValue(call, *entry);
  call.views.slideBar->SetRangeFromFloat(value);
  call.views.slideBar->SetTabFromFloat(value - entry->rec.cost);
}

// 761: the kind of the bound region's hotspot on the bound hex; no value without one.
void HotspotKind(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  if (!cell || call.sources.region == nullptr) return;
  if (const CHotspot* hotspot = FindPlayerHexRecord(world, *cell, call.sources.region->regionNumber))
    call.HandInteger(hotspot->rec.requestKind);
}

// 880: shown when the news item names a first region ("obUdef" not 0), resp. a second one.
void NewsRegionPresent(DisplayCall& call) {
  const CNewsList* news = call.sources.news;
  int first = 0;
  int second = 0;
  if (news != nullptr) news->GetRegions(call.context.world, &first, &second);
  call.visible = (call.object.udef != 0 ? first : second) > 0;
}

// 820: the text of the news item the panel shows, greyed once it is no longer fresh. The news lists
// change on the simulation thread: read under the news lock.
void ShownNewsText(DisplayCall& call) {
  const CNewsList* news = call.context.ui.newsItem;
  if (news == nullptr) return;
  CWorld& world = call.context.world;
  const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kNews));
  if (call.views.words != nullptr) call.views.words->SetText(news->GetText().c_str(), 0, false);
  call.disabled = (news->rec.flags & news_flags::kFresh) == 0;
}

constexpr CaseEntry kCases[] = {
    {213, ItemProgressBar},   {752, ResearchProgress}, {757, ItemCanStart},  {758, TechnologyName},
    {759, ResearchStateIcon}, {761, HotspotKind},      {820, ShownNewsText}, {880, NewsRegionPresent},
};

}  // namespace

std::span<const CaseEntry> ResearchStateDisplayCases() { return kCases; }
