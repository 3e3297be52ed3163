// The research panel and the technology tree: the region's technology level (as a number, a rank,
// a slide bar with its percentage), its research spending and levels, the bound technology's name,
// category, level, cost, time and status, its prerequisites, and the bound research entry's level,
// cost, remaining work, time and status; the markers of a chosen technology or unit type.
//
// Research levels are the region's working copy, which a research command changes at once on the
// posting machine: they are read under the region's working-copy lock.
#include "screens/research_display_cases.h"

#include <bit>
#include <cmath>

#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "regions/region_values.h"
#include "regions/technology_table.h"
#include "screens/display_case_helpers.h"
#include "screens/item_availability.h"
#include "screens/value_format.h"
#include "screens/working_copy_read.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/research_list.h"

namespace {

using L = LocalizedTexts;

// A research rate below this counts as none: an item would take forever.
constexpr float kLeastResearchRate = 0.01f;
constexpr int kSpendingLines = 3;
constexpr int kCombinedSpendingLine = 2;  // its figure adds the first line's
constexpr float kCombinedLevelRange = 2.0f;
constexpr uint32_t kTechFlagHighlighted = 0x4;
constexpr uint32_t kTechFlagMarked = 0x10;

// The technology the bound value names, when it lies inside the table (0 is none).
const TechRecord* BoundTech(const DisplayCall& call) { return TechInTable(call.context.world, BoundNumber(call)); }

float PerYearFactor(const DisplayCall& call) { return call.context.ui.displayMultiplier; }

// The region's research rate, 0 when too small to finish anything.
float ResearchRateOrZero(const CRegion& region) {
  return region.researchRate < kLeastResearchRate ? 0.0f : region.researchRate;
}

// The technology an item entry stands for, when it is a technology's.
const TechRecord* EntryTech(const DisplayCall& call, const CResearchList& entry) {
  return entry.rec.kind == item_kind::kTechnology
             ? TechInTable(call.context.world, static_cast<int>(entry.rec.itemIndex))
             : nullptr;
}

template <typename Show>
void WithRegion(DisplayCall& call, Show&& show) {
  if (const CRegion* region = call.sources.region) show(*region);
}

void TechLevel(DisplayCall& call) {
  WithRegion(call,
             [&](const CRegion& region) { call.HandInteger(static_cast<int32_t>(std::lround(region.techLevel))); });
}

void WorldAvailability(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& region) {
    call.HandText(LocalizedEntry(LocalTexts().milregions, RegionLetterListEntry(region.worldAvailMask)));
  });
}

// The fraction of a technology level past its whole number, as a thumb on a bar of 100 with its
// percentage as the tooltip.
void TechLevelBar(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& region) {
    const auto hundredths = static_cast<int32_t>(std::lround(region.techLevel * 100.0f));
    const int32_t fraction = hundredths % 100;
    if (Cobslidebar* bar = call.views.slideBar) {
      bar->SetRangeFromFloat(100.0f);
      bar->SetTabFromFloat(static_cast<float>(fraction));
    }
    ShowToolTip(call, NumberTextWithSuffix(fraction, 0, " %"));
  });
}

void ResearchCost(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& region) {
    const float* rates = region.researchCostRates;
    call.HandFloat((rates[0] + rates[1] + rates[2]) / PerYearFactor(call));
  });
}

void TechName(DisplayCall& call) {
  const TechRecord* tech = BoundTech(call);
  call.visible = tech != nullptr && !tech->name.empty();
  if (tech != nullptr) call.HandText(tech->name);
}

template <typename Show>
void WithTech(DisplayCall& call, Show&& show) {
  if (const TechRecord* tech = BoundTech(call)) show(*tech);
}

void TechLevelByte(DisplayCall& call) {
  WithTech(call, [&](const TechRecord& tech) { call.HandInteger(tech.levelByte); });
}
void TechTime(DisplayCall& call) {
  WithTech(call, [&](const TechRecord& tech) { call.HandFloat(tech.time); });
}
void TechCost(DisplayCall& call) {
  WithTech(call, [&](const TechRecord& tech) { call.HandFloat(tech.cost); });
}
void TechTimeBand(DisplayCall& call) {
  WithTech(call, [&](const TechRecord& tech) {
    call.HandText(LocalizedEntry(LocalTexts().levelword, GetItemTimeBand(tech)));
  });
}

void TechStatus(DisplayCall& call) {
  const int status = GetItemAvailabilityFlags(call.context.world, nullptr, BoundNumber(call), item_kind::kTechnology);
  call.HandText(LocalizedEntry(LocalTexts().techstatus, status));
}

void TechDescription(DisplayCall& call) {
  const TechRecord* tech = BoundTech(call);
  if (tech == nullptr) {
    call.visible = false;
    return;
  }
  call.visible = true;
  if (call.views.words != nullptr) call.views.words->SetText(tech->description.c_str(), 0, false);
}

// A prerequisite technology t: its name, on while the bound region lacks it; hidden outside the
// table or without a name.
void ShowPrerequisite(DisplayCall& call, int t) {
  const TechRecord* tech = TechInTable(call.context.world, t);
  if (tech == nullptr) {
    call.visible = false;
    return;
  }
  const CRegion* region = call.sources.region;
  call.HandText(tech->name);
  call.checked = region != nullptr && !region->HasTech(call.context.world, t);
  call.visible = !tech->name.empty();
}

int TechPrerequisite(const TechRecord& tech, int32_t which) {
  return which >= 0 && which < 2 ? tech.prerequisites[which] : 0;
}

void Prerequisite(DisplayCall& call) {
  const TechRecord* tech = BoundTech(call);
  ShowPrerequisite(call, tech != nullptr ? TechPrerequisite(*tech, call.object.udef) : 0);
}

// The prerequisite of the bound technology, or else of the bound research entry.
void ItemPrerequisite(DisplayCall& call) {
  call.visible = false;
  const int32_t k = BoundNumber(call);
  if (static_cast<size_t>(k) < TechTableCount(call.context.world) && k >= 0) {
    if (k == 0) return;
    ShowPrerequisite(call, TechPrerequisite(*BoundTech(call), call.object.udef));
    return;
  }
  const CResearchList* entry = call.sources.itemEntry;
  const CRegion* region = call.sources.region;
  if (entry == nullptr || region == nullptr) return;
  ShowPrerequisite(call, region->GetItemPrerequisite(call.context.world, entry->rec.kind,
                                                     static_cast<int>(entry->rec.itemIndex), call.object.udef));
}

void TechRank(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& region) {
    call.HandInteger(region.CountRegionsAbove(call.context.world, &RegionRecord::techLevel, false));
  });
}

// Line k of the research spending: its cost rate at the working level; the combined line adds the
// first line's.
void ResearchSpending(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  if (k < 0 || k >= kSpendingLines) return;
  WithRegion(call, [&](const CRegion& region) {
    ReadWorkingCopy(region, [&](const RegionState& working) {
      const float* rates = region.researchCostRates;
      float spending = rates[k] * working.researchLevels[k];
      if (k == kCombinedSpendingLine) spending += rates[0] * working.researchLevels[0];
      call.HandFloat(spending / PerYearFactor(call));
    });
  });
}

float WorkingResearchLevel(const CRegion& region, int k) {
  return ReadWorkingCopy(region, [&](const RegionState& working) { return working.researchLevels[k]; });
}

void ResearchLevelBar(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  if (k < 0 || k >= kSpendingLines) return;
  WithRegion(call, [&](const CRegion& region) {
    if (Cobslidebar* bar = call.views.slideBar) {
      bar->SetRangeFromFloat(k == kCombinedSpendingLine ? kCombinedLevelRange : 1.0f);
      bar->SetPositionFromFloat(WorkingResearchLevel(region, k));
    }
  });
}

void ResearchLevel(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  if (k < 0 || k >= kSpendingLines) return;
  WithRegion(call, [&](const CRegion& region) { call.HandFloat(WorkingResearchLevel(region, k)); });
}

// Work over the region's research rate, "--" without a rate.
void ShowResearchTime(DisplayCall& call, float work) {
  const float rate = call.sources.region != nullptr ? ResearchRateOrZero(*call.sources.region) : 0.0f;
  if (rate == 0.0f)
    call.HandText(kNotANumberText);
  else
    call.HandFloat(work / rate);
}

void ResearchTime(DisplayCall& call) {
  WithTech(call, [&](const TechRecord& tech) { ShowResearchTime(call, tech.cost); });
}

template <typename Show>
void WithEntry(DisplayCall& call, Show&& show) {
  if (const CResearchList* entry = call.sources.itemEntry) show(*entry);
}

void EntryLevel(DisplayCall& call) {
  WithEntry(call, [&](const CResearchList& entry) {
    const auto index = static_cast<int>(entry.rec.itemIndex);
    if (const TechRecord* tech = EntryTech(call, entry)) {
      call.HandInteger(tech->levelByte);
    } else if (const UnitType* type = UnitTypeInTable(call.context.world, index)) {
      call.HandInteger(type->levelByte);
    }
  });
}

void EntryCost(DisplayCall& call) {
  WithEntry(call, [&](const CResearchList& entry) {
    const CRegion* region = call.sources.region;
    if (region == nullptr) return;
    const float ratio =
        region->GetItemCostRatio(call.context.world, entry.rec.kind, static_cast<int>(entry.rec.itemIndex),
                                 static_cast<float>(region->regionNumber));
    call.HandFloat(ratio * entry.rec.cost);
  });
}

void EntryRemaining(DisplayCall& call) {
  WithEntry(call, [&](const CResearchList& entry) { call.HandFloat(entry.rec.cost); });
}

void EntryTime(DisplayCall& call) {
  WithEntry(call, [&](const CResearchList& entry) { ShowResearchTime(call, entry.rec.cost); });
}

void EntryTimeBand(DisplayCall& call) {
  WithEntry(call, [&](const CResearchList& entry) {
    const TechRecord* tech = EntryTech(call, entry);
    call.HandText(LocalizedEntry(LocalTexts().levelword, tech != nullptr ? GetItemTimeBand(*tech) : 0));
  });
}

void EntryTechFlag(DisplayCall& call) {
  WithEntry(call, [&](const CResearchList& entry) {
    const TechRecord* tech = EntryTech(call, entry);
    call.checked = tech != nullptr && (tech->techFlags & kTechFlagHighlighted) != 0;
  });
}

void TechFlagPicture(DisplayCall& call) {
  WithTech(call, [&](const TechRecord& tech) {
    const uint32_t flags = tech.techFlags;
    call.visible = (flags & (kTechFlagHighlighted | kTechFlagMarked)) != 0;
    ShowFrame(call, (flags & kTechFlagHighlighted) == 0 ? 1 : 0);
  });
}

void EntryStatus(DisplayCall& call) {
  const int status = GetItemAvailabilityFlags(call.context.world, call.sources.itemEntry, 0, 0);
  call.HandText(LocalizedEntry(LocalTexts().techstatus, status));
}

void TechnologyChosen(DisplayCall& call) { call.visible = call.context.ui.selectedTechnology > 0; }
void UnitTypeChosen(DisplayCall& call) { call.visible = call.context.ui.chosenUnitType > 0; }

constexpr CaseEntry kCases[] = {
    {405, TechLevel},
    {406, WorldAvailability},
    {412, TechLevelBar},
    {413, ResearchCost},
    {415, BoundListEntry<&L::techcategory>},
    {416, TechName},
    {417, TechLevelByte},
    {418, TechTime},
    {419, TechTimeBand},
    {420, Prerequisite},
    {421, TechStatus},
    {426, TechDescription},
    {453, TechRank},
    {455, ResearchSpending},
    {458, ResearchLevelBar},
    {459, TechCost},
    {460, ResearchTime},
    {461, ResearchLevel},
    {482, EntryLevel},
    {483, EntryCost},
    {484, EntryRemaining},
    {485, EntryTime},
    {486, EntryTimeBand},
    {487, EntryTechFlag},
    {488, ItemPrerequisite},
    {490, TechFlagPicture},
    {508, EntryStatus},
    {626, TechnologyChosen},
    {627, UnitTypeChosen},
};

}  // namespace

int RegionLetterListEntry(uint32_t mask) {
  constexpr int kMixedRegions = 32;
  if (mask == 0xFFFFFFFFu) return 0;
  if (std::popcount(mask) == 1) return std::countr_zero(mask);
  return kMixedRegions;
}

std::span<const CaseEntry> ResearchDisplayCases() { return kCases; }
