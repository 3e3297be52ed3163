// The research panels' entries: the bound entry's picture (a technology's category, a unit type's
// class), whether it is open, under way or done by its working status word (the interface's own,
// changed at once by the player's commands), the panel's technologies, and the bound news item.
#include "screens/research_item_display_cases.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "gui/ob_list_box.h"
#include "screens/display_case_helpers.h"
#include "world/news_list.h"
#include "world/research_list.h"
#include "world/unit_type.h"

namespace {

using L = LocalizedTexts;

constexpr int kDepartments = 9;  // news departments 1..9

// The bound entry's working status word, read whole (the posting threads change it); none without
// an entry.
std::optional<uint32_t> WorkingStatus(const DisplayCall& call) {
  const CResearchList* entry = call.sources.itemEntry;
  if (entry == nullptr) return std::nullopt;
  return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(entry->rec.workingStatus)).load(std::memory_order_relaxed);
}

bool Has(uint32_t status, uint32_t bits) { return (status & bits) != 0; }

void Hide(DisplayCall& call) {
  call.KeepText();
  call.visible = false;
}

const TechRecord* Technology(const DisplayCall& call, int64_t index) {
  const auto& techs = call.context.world.techs;
  return index >= 0 && static_cast<size_t>(index) < techs.size() ? &techs[static_cast<size_t>(index)] : nullptr;
}

// 206: the category of technology k, as a picture's frame with the category's name as its tooltip.
void TechnologyCategory(DisplayCall& call) {
  call.KeepText();
  const TechRecord* tech = Technology(call, BoundNumber(call));
  if (tech == nullptr) return;
  ShowFrame(call, tech->category);
  ShowToolTip(call, LocalizedEntry(LocalTexts().techcategory, tech->category));
}

// 209: the technology the bound unit type needs ("obUdef" picks the first or the second).
void RequiredTechnology(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  const int32_t which = call.object.udef;
  const TechRecord* tech = nullptr;
  if (type != nullptr && which >= 0 && which < 2) {
    const int t = type->requiredTechs[which];
    if (t > 0) tech = Technology(call, t);
  }
  if (tech == nullptr || tech->name.empty()) return Hide(call);
  call.HandText(tech->name);
  call.visible = true;
}

// 211 and 212: a technology entry's category, or a unit type entry's class, as the picture's frame.
template <int Kind>
void EntryPicture(DisplayCall& call) {
  call.KeepText();
  const CResearchList* entry = call.sources.itemEntry;
  if (entry == nullptr || entry->rec.kind != Kind) return Hide(call);
  const auto index = static_cast<int64_t>(entry->rec.itemIndex);
  const auto& types = call.context.world.unitTypes;
  if (Kind == item_kind::kTechnology) {
    const TechRecord* tech = Technology(call, index);
    if (tech == nullptr) return Hide(call);
    ShowFrame(call, tech->category);
  } else {
    if (static_cast<size_t>(index) >= types.size()) return Hide(call);
    ShowFrame(call, types[static_cast<size_t>(index)].classIndex);
  }
  call.visible = true;
}

// 215: an entry that may still be started: not under way and not done.
void OpenEntry(DisplayCall& call) {
  call.KeepText();
  const auto status = WorkingStatus(call);
  call.visible = status && !Has(*status, item_status::kUnderWay) && !Has(*status, item_status::kFinished);
}

// 216: an entry under way and not done.
void StartedEntry(DisplayCall& call) {
  call.KeepText();
  const auto status = WorkingStatus(call);
  call.visible = status && Has(*status, item_status::kUnderWay) && !Has(*status, item_status::kFinished);
}

// 217: an entry not done.
void UnfinishedEntry(DisplayCall& call) {
  call.KeepText();
  const auto status = WorkingStatus(call);
  call.visible = status && !Has(*status, item_status::kFinished);
}

// 218: dimmed while the object's own binding slot has no row picked; its text stays.
void EntryChoice(DisplayCall& call) {
  call.KeepText();
  DimmedWithoutPick(call);
}

// 222: as 218, and hidden for an entry queued and not done.
void QueueChoice(DisplayCall& call) {
  EntryChoice(call);
  const auto status = WorkingStatus(call);
  call.visible = !(status && Has(*status, item_status::kQueued) && !Has(*status, item_status::kFinished));
}

// 223: the selected technology's description, shown while one is selected.
void SelectedTechnologyText(DisplayCall& call) {
  call.KeepText();
  const int32_t selected = call.context.ui.selectedTechnology;
  const TechRecord* tech = selected > 0 ? Technology(call, selected) : nullptr;
  call.visible = tech != nullptr;
  if (tech != nullptr && call.views.words != nullptr) call.views.words->SetText(tech->description.c_str(), 0, false);
}

// Runs `show(item)` on the bound news item under the news lock (the simulation links and frees
// items); hides the object without one.
template <typename Show>
void WithNews(DisplayCall& call, Show&& show) {
  const CNewsList* news = call.sources.news;
  if (news == nullptr) return Hide(call);
  const std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kNews));
  show(*news);
}

// 202: the news item's department as a picture and its name as the tooltip.
void NewsDepartment(DisplayCall& call) {
  call.KeepText();
  WithNews(call, [&](const CNewsList& news) {
    const int department = news.rec.category;
    if (department < 1 || department > kDepartments) return Hide(call);
    ShowFrame(call, department - 1);
    ShowToolTip(call, LocalizedEntry(LocalTexts().departments, department - 1));
    call.visible = true;
  });
}

// 204: the value the news item carries, hidden when it has none.
void NewsValue(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) {
    if (news.rec.value == 0) return Hide(call);
    call.HandInteger(news.rec.value);
    call.visible = true;
  });
}

// 205: the news item's text; without an item the object keeps its text.
void NewsText(DisplayCall& call) {
  if (call.sources.news == nullptr) return call.KeepText();
  WithNews(call, [&](const CNewsList& news) { call.HandText(news.GetText()); });
}

constexpr CaseEntry kCases[] = {
    {202, NewsDepartment},
    {204, NewsValue},
    {205, NewsText},
    {206, TechnologyCategory},
    {209, RequiredTechnology},
    {211, EntryPicture<item_kind::kTechnology>},
    {212, EntryPicture<item_kind::kUnitType>},
    {215, OpenEntry},
    {216, StartedEntry},
    {217, UnfinishedEntry},
    {218, EntryChoice},
    {219, BoundListEntry<&L::resdept>},
    {222, QueueChoice},
    {223, SelectedTechnologyText},
    {355, BoundListEntry<&L::techcategoryu>},
};

}  // namespace

std::span<const CaseEntry> ResearchItemDisplayCases() { return kCases; }
