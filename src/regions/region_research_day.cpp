// The daily research of a region: its selected items progress within the day's capacity when the
// treasury pays for them, research spending feeds the research rate, and the technology level grows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/float_mode.h"
#include "platform/window_messages.h"
#include "regions/economy_inputs.h"
#include "regions/economy_math.h"
#include "regions/research_day_steps.h"
#include "world/game_command.h"
#include "world/game_end_message.h"
#include "world/power_of_ten.h"
#include "world/research_list.h"

namespace {

using economy::kDayFactor;
using economy::Sqrt;

constexpr float kTechnologyCostBase = 96000.0f * 0.5f;
constexpr float kOutputPerDay = 0.4f;
// An entry with one of these bits is never selected, even while it is still queued.
constexpr uint32_t kNotSelectable = item_status::kFinished | item_status::kGiven | item_status::kUnderWay;
// Bits of the confirmed status that the day sets: progressed today, selected today.
constexpr uint32_t kProgressedToday = 0x20000000;
constexpr uint32_t kSelectedToday = 0x40000000;

namespace event {
constexpr int kTechnologyFound = 56;
constexpr int kTechnologyKnown = 135;
constexpr int kTechnologyNews = 89;
constexpr int kUnitTypeReady = 90;
constexpr int kUnitTypeKnown = 81;
constexpr int kUnitTypeNews = 91;
constexpr int kTechnologyLevel = 158;
constexpr int kTechnologyLevelNews = 142;
}  // namespace event

// One number serves twice: it is compared with the session's victory type and written as the
// game's outcome.
constexpr uint32_t kTechnologyVictory = 11;

uint32_t AsParameter(int value) { return static_cast<uint32_t>(value); }

// The day's technology cost at full level: 10^(techlevel / 20) x 48,000 a year, in double precision.
// A level too high for a double costs more than any treasury holds.
double TechnologyCostPerDay(const CRegion& region) {
  // The cost grows tenfold every 20 levels: level 20 stands for 480,000 a year, level 40 for
  // 4,800,000.
  const double cost = PowerOfTen(static_cast<double>(region.techLevel * 0.05f)) *
                      static_cast<double>(kTechnologyCostBase) * static_cast<double>(kDayFactor);
  // A finite value also matters at research level 0, where infinity times zero would give NaN in
  // the caller.
  return std::isfinite(cost) ? cost : static_cast<double>(std::numeric_limits<float>::max());
}

// The outcome and the winner are written before the end message is posted. The flag passed with it
// tells whether the winner is this machine's own region.
void DeclareTechnologyWinner(CWorld& world, const CRegion& region) {
  CGameState& state = world.gameState;
  state.outcome = kTechnologyVictory;
  state.winners.Add(region.regionNumber);
  state.winner = region.regionNumber;
  PostGameEndMessage(world, region.regionNumber == LocalRegionIndex(world));
}

float ItemCostRatio(const CWorld& world, const CRegion& region, const CResearchList& entry) {
  return region.GetItemCostRatio(world, entry.rec.kind, static_cast<int>(entry.rec.itemIndex),
                                 static_cast<float>(region.regionNumber));
}

// An index outside the table gives band 0, so finishing such an entry adds nothing to the
// technology level.
int TechnologyTimeBand(const CWorld& world, int index) {
  return index >= 0 && static_cast<size_t>(index) < world.techs.size()
             ? GetItemTimeBand(world.techs[static_cast<size_t>(index)])
             : 0;
}

// An item finished today, as its news reports it.
struct FinishedItem {
  int index;
  int kind;
  uint32_t left;  // entries still selected after this one
};

// The news of a finished item; the technology level and a technology victory go with a technology.
void AnnounceFinishedItem(CWorld& world, CRegion& region, const FinishedItem& item, int capacity) {
  const uint32_t self = region.regionNumber;
  const int index = item.index;
  if (item.kind == item_kind::kTechnology) {
    region.RaiseEvent(world, self, event::kTechnologyFound, nullptr, AsParameter(index), item.left,
                      AsParameter(capacity), 0, 0, false);
    region.RaiseEvent(world, self, event::kTechnologyKnown, nullptr, AsParameter(index), 0, 0, 0, 0, false);
    region.RaiseEventForAll(world, 0, event::kTechnologyNews, event::kTechnologyNews, event::kTechnologyNews, nullptr, self,
                            AsParameter(index), 0, 0, 0);
    if (index >= 0 && static_cast<size_t>(index) < world.techs.size()) {
      // A nonzero word2 is used as the number of an extra event for this technology, raised
      // besides the general news.
      const int own = world.techs[static_cast<size_t>(index)].word2;
      if (own != 0) region.RaiseEventForAll(world, own, own, own, own, nullptr, self, AsParameter(index), 0, 0, 0);
    }
    const SessionSettings& session = world.sessionSettings;
    if (session.victoryTech == index && session.victoryType == kTechnologyVictory) DeclareTechnologyWinner(world, region);
    return;
  }
  // A negative index becomes a huge unsigned one, so the single comparison covers both ends of the
  // table.
  const uint32_t unitClass =
      static_cast<size_t>(index) < world.unitTypes.size() ? world.unitTypes[static_cast<size_t>(index)].classIndex : 0;
  region.RaiseEvent(world, self, event::kUnitTypeReady, nullptr, AsParameter(index), unitClass, item.left,
                    AsParameter(capacity), 0, false);
  region.RaiseEvent(world, self, event::kUnitTypeKnown, nullptr, AsParameter(index), unitClass, 0, 0, 0, false);
  region.RaiseEventForAll(world, 0, event::kUnitTypeNews, event::kUnitTypeNews, event::kUnitTypeNews, nullptr, self,
                          AsParameter(index), unitClass, 0, 0);
}

// Items: selection, the share of the day's output, and payment and progress. Runs under the research
// lock; the news of finished items is raised after it (the news may look up units, an earlier lock).
std::vector<FinishedItem> ResearchItems(CWorld& world, CRegion& region, int capacity, float output, float& dailyCost) {
  std::vector<FinishedItem> finished;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kResearch));
  std::vector<CResearchList*> selected;
  world.ForEachResearchItem(region.regionNumber, [&](CResearchList& entry) {
    uint32_t& status = entry.rec.confirmedStatus;
    // Yesterday's marks are cleared before any early return, so an entry that can no longer be
    // selected does not keep them.
    status &= ~(kProgressedToday | kSelectedToday);
    if ((status & item_status::kQueued) == 0 || (status & kNotSelectable) != 0) return;
    // An entry this machine made ahead of its command is not part of the shared game yet.
    if (entry.heldBack || !region.CanStartItem(world, entry.rec.kind, static_cast<int>(entry.rec.itemIndex))) return;
    status |= kSelectedToday;
    selected.push_back(&entry);
  });
  const int count = static_cast<int>(selected.size());
  // Only the first entries in list order are paid: with a capacity of 3 and five selected, the
  // last two are marked as selected but wait.
  const int paid = std::min(capacity, count);
  float cost = 0.0f;
  for (int i = 0; i < paid; ++i)
    cost += ItemCostRatio(world, region, *selected[static_cast<size_t>(i)]);
  // Handed out before the treasury is tested, so the caller's yearly figure is right even on a day
  // that cannot be paid.
  dailyCost = cost;
  region.researchEntriesSelected = static_cast<uint16_t>(std::min(count, 0xFFFF));

  const float level = region.confirmed.researchLevels[1];
  // An output of 1 over four paid entries gives each 0.25, but a level of 0.2 holds it to 0.2. The
  // lower bound of 1 avoids dividing by zero when nothing is selected.
  const float share = std::min(output / static_cast<float>(std::max(1, paid)), level);
  const float progress = region.researchRate * share;
  region.researchProgressPerEntry = progress;

  // Tested against the most the day could take. The share never exceeds the level, so the payment
  // at the end is no more than this. When it fails, no entry progresses.
  if (level * cost > region.treasury) {
    region.dayResearchUnpaid += level * cost;
    return finished;
  }
  if (share > 0.0f && cost > 0.0f) {
    for (int i = 0; i < paid; ++i) {
      CResearchList& entry = *selected[static_cast<size_t>(i)];
      // The entry's cost is what remains to be done. It starts as the item's value and the item is
      // finished at zero or below.
      entry.rec.cost -= progress;
      entry.rec.confirmedStatus |= kProgressedToday;
      if (entry.rec.cost > 0.0f) continue;
      const int index = static_cast<int>(entry.rec.itemIndex);
      const int kind = entry.rec.kind;
      const int band = kind == item_kind::kTechnology ? TechnologyTimeBand(world, index) : 0;
      // This marks the entry as given in both copies, which keeps it out of tomorrow's selection,
      // and records the region as an owner of the technology or unit type.
      region.InitItemEntry(world, entry);
      if (region.researchEntriesSelected > 0) --region.researchEntriesSelected;
      // The count is lowered first, so each item reports what remains after it: of five selected,
      // the first to finish reports 4 and the second 3.
      finished.push_back(FinishedItem{index, kind, region.researchEntriesSelected});
      // A technology of band 4 adds 1.2 levels; a unit type has band 0 and adds nothing.
      region.techLevel += 0.3f * static_cast<float>(band);
    }
  }
  region.treasury -= share * cost;
  region.dayResearchPaid += share * cost;
  return finished;
}

// The day's cost is paid in full or not at all; on an unpaid day the level does not grow.
void GainTechnology(CWorld& world, CRegion& region, float cost) {
  const float level = region.confirmed.researchLevels[0];
  if (!(cost <= region.treasury)) {
    region.dayResearchUnpaid += cost;
    return;
  }
  const int32_t before = platform::TruncateToInt32(region.techLevel);
  // The 0.01 leaves a small growth at level 0, where the root is 0.1 instead of 0. The rate counts
  // squared, so half the rate gives a quarter of the growth.
  region.techLevel += Sqrt(level + 0.01f) * kDayFactor * (region.researchRate * region.researchRate);
  const int32_t after = platform::TruncateToInt32(region.techLevel);
  // Only a whole level crossed by this step is news: 41.98 to 42.01 reports 42, while 41.2 to 41.6
  // reports nothing. What finished items added earlier in the day is already in the starting
  // value.
  if (after > before) {
    const uint32_t self = region.regionNumber;
    region.RaiseEvent(world, self, event::kTechnologyLevel, nullptr, static_cast<uint32_t>(after), 0, 0, 0, 0, false);
    region.RaiseEventForAll(world, event::kTechnologyLevelNews, event::kTechnologyLevelNews,
                            event::kTechnologyLevelNews, event::kTechnologyLevelNews, nullptr, self,
                            static_cast<uint32_t>(after), 0, 0, 0);
  }
  region.treasury -= cost;
  region.dayResearchPaid += cost;
}

}  // namespace

namespace economy {

// The treasury is drawn on in a fixed order: items, then spending, then technology, each seeing
// what the one before has left. Items progress at the rate of the day before, while the technology
// gain uses the rate renewed today.
void RunResearchDay(CWorld& world, CRegion& region) {
  float* levels = region.confirmed.researchLevels;
  // Values that are not finite are replaced first, because clamp would let a NaN through.
  levels[2] = std::clamp(FiniteOr(levels[2], 0.0f), 0.0f, 2.0f);
  levels[1] = std::clamp(FiniteOr(levels[1], 0.0f), 0.0f, 1.0f);
  // The technology level of funding is derived anew each day: 0.6 stays 0.6, 1.5 becomes 1.
  levels[0] = std::min(levels[2], 1.0f);
  // A reference, so the added one stays in the region's count for the day. It also means that at
  // least one entry can be paid.
  uint16_t& capacity = region.dayFacilityCounts[0];
  if (capacity < 0xFFFF) ++capacity;
  region.dayResearchOutput += kOutputPerDay;

  float itemCost = 0.0f;
  // The list is built once, before the first announcement, and the research lock is released by
  // then. The call also fills in itemCost.
  for (const FinishedItem& item : ResearchItems(world, region, capacity, region.dayResearchOutput, itemCost))
    AnnounceFinishedItem(world, region, item, capacity);

  // A rate that is not yet positive starts from literacy; otherwise the average below would begin
  // at zero.
  if (region.researchRate <= 0.0f) region.researchRate = region.literacy;
  const float c = static_cast<float>(capacity);
  const float spending = c * region.gdp * 0.002f * kDayFactor * levels[2];
  region.treasury -= spending;
  region.dayResearchPaid += spending;
  const float base = Coefficient(world, region, -13);
  // A slow average with weights 1, 58 and 1: with a root of 1, an old rate of 1 and an alert level
  // of 0, the new rate is 59.5 / 60, about 0.992.
  region.researchRate =
      (Sqrt(base * levels[2] + 0.01f) + region.researchRate * 58.0f + (region.alertLevel + 1.0f) * 0.5f) / 60.0f;

  const double technologyCost = TechnologyCostPerDay(region);
  GainTechnology(world, region, static_cast<float>(technologyCost * static_cast<double>(levels[0])));

  region.yearlyItemCost = itemCost * 365.0f;
  // Worked out again, because the gain just made may have raised the level. Like the spending
  // below, it is the figure at a funding level of 1, not what was paid.
  region.yearlyTechnologyCost = static_cast<float>(TechnologyCostPerDay(region) * 365.0);
  region.yearlyResearchSpending = c * region.gdp * 0.002f * kDayFactor * 365.0f;
}

}  // namespace economy

// Research draws on the treasury first, so programmes are used and developed from what it leaves.
void CRegion::UpdateResearchAndProjects(CWorld& world) {
  economy::RunResearchDay(world, *this);
  economy::RunProgrammeDay(world, *this);
  economy::RunRelationCostDay(world, *this);
}
