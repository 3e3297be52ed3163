/*
 * Picks a region's next unit design and next technology, then queues them for research or only
 * posts news about them. AiPlanTechs drives it: it stops when the open research entries reach the
 * facility count, copies the working state once, runs up to two design steps and then a technology
 * step. The cursors in RegionAiState carry the rotation from call to call and move on even when a
 * step offers nothing, so a fruitless class or group cannot hold up the rest. Orders and options
 * in the setting rows open or close the gates on the way.
 */
#include "sim/ai_design_queue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <limits>
#include <mutex>

#include "regions/technology_table.h"
#include "sim/ai_unit_choice.h"
#include "sim/region_ai_state.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// The mask joins the class orders of branches 0 to 2 (0x100, 0x800, 0x4000), kOneTryOrder and
// kFirstGroupOrder. Any one of them is enough, so kOneTryOrder alone also lifts the wait for a
// rhythm day while it still bars the second step.
constexpr uint32_t kTwoTriesOrders = 0xC4900;  // research standing orders that ask for a second design
constexpr uint32_t kOneTryOrder = 0x40000;     // research standing order that keeps it to one
constexpr uint32_t kDefenceOneTryOrder = 1u << 28;
constexpr uint32_t kMayOverdrawOrders = 0x210;       // treasury standing orders
constexpr uint32_t kAdviseDesignsOption = 0x200000;  // research options: advise designs only
constexpr uint32_t kAdviseTechsOption = 1u << 22;    // research options: advise technologies only
constexpr uint32_t kFirstGroupOrder = 0x80000;       // research standing orders: group 1, then 2, ...
constexpr uint32_t kNotForComputers = 0x20;          // technology flag
constexpr int kFirstClassOrderBit = 8;               // research standing orders: class of branch b, bit 8 + 3b
constexpr int kClassOrderBitsPerBranch = 3;
constexpr uint32_t kClassRoundsUnchecked = 3;  // every third round walks the classes unasked

constexpr int kDesignRhythm = 43;
constexpr int kTechRhythm = 30;
constexpr int kLastClass = 20;
constexpr int kBranchDesigns = kBranchChoice;  // the class cursor's stop for the branch designs
constexpr int kDesignBranches = 4;
constexpr int kDesignRoles = 3;
constexpr int kTechGroups = 6;

constexpr int kDesignAdviceNews = 17;
constexpr int kTechAdviceNews = 18;
constexpr int kDesignQueuedEvent = 418;
constexpr int kTechQueuedEvent = 457;

const SettingRow& Department(const RegionState& state, int department) { return state.settingRows[department]; }

// The region's open entries in its research queue, as this machine sees them (its own postings that
// wait for their confirmed pass included).
int ItemsInResearch(CWorld& world, int slot) {
  int count = 0;
  world.ForEachResearchItem(slot, [&](const CResearchList& entry) {
    if ((entry.rec.workingStatus & item_status::kQueued) != 0 && entry.IsOpen(false)) ++count;
  });
  return count;
}

// The day's place in a rhythm of `days`, shifted per region and per session.
bool RhythmDay(const CWorld& world, const CRegion& region, int days) {
  // atomic_ref needs a non-const object here, hence the cast; the day is only loaded, not written.
  const uint32_t today = std::atomic_ref<uint32_t>(const_cast<uint32_t&>(world.gameState.currentDay)).load();
  const uint64_t dayCount = today - world.gameState.startDay;
  // With 43 days, region id 10, session random 5 and day count 28 the sum is 43, a hit; region id
  // 11 has its hit one day earlier, at 27.
  return (uint64_t{region.regionId} + world.sessionSettings.sessionRandom + dayCount) % static_cast<uint64_t>(days) ==
         0;
}

// A cost equal to the treasury passes. Beyond that, both a budget balance of at least zero and one
// of the overdraw orders are needed.
bool CanAfford(const CRegion& region, const RegionState& state, float cost) {
  if (cost <= region.treasury) return true;
  return state.budgetBalance >= 0.0f && (Department(state, department::kTreasury).orders & kMayOverdrawOrders) != 0;
}

// The branch of a unit class: that of the first type in use of the class; -1 when it has none.
int ClassBranch(const CWorld& world, int unitClass) {
  const size_t count = UnitTypeTableCount(world);
  for (size_t id = 1; id < count; ++id) {
    const UnitType& type = world.unitTypes[id];
    if (type.classIndex == unitClass && IsBuildableType(type)) return BranchOfType(type);
  }
  return -1;
}

bool HasUnitsOfBranch(CWorld& world, int slot, int branch) {
  bool found = false;
  world.ForEachUnit([&](CUnitList& unit) {
    found = unit.rec.owner == slot && unit.IsLive() && !unit.IsStructure() && unit.rec.branch == branch;
    // The walk must end at the first match: found is overwritten for each unit, so a later one
    // would reset it to false.
    return !found;
  });
  return found;
}

// A new design that beats what the region has (and, for a class, what it researches) for the query:
// queued, or told to the player when the department only advises.
void OfferDesign(CWorld& world, CRegion& region, const RegionState& state, UnitChoiceQuery query, int branch,
                 bool beatResearch) {
  // The same score runs through all the calls below: the first ones set the bar from what the
  // region already has, the last must beat it. It starts at the lowest float so that an unset bar
  // excludes no ordinary score.
  float best = -std::numeric_limits<float>::max();
  query.mode = UnitChoiceMode::kAvailable;
  ChooseUnitType(world, region, query, &best);
  if (beatResearch) {
    query.mode = UnitChoiceMode::kAvailableOrInResearch;
    ChooseUnitType(world, region, query, &best);
  }
  query.mode = UnitChoiceMode::kNewDesign;
  query.mustBeatBest = true;
  const int typeId = ChooseUnitType(world, region, query, &best);
  // A design is dropped when the region has no live, non-structure unit of that branch.
  if (typeId == 0 || !HasUnitsOfBranch(world, region.regionNumber, branch)) return;

  const UnitType& type = world.unitTypes[static_cast<size_t>(typeId)];
  const bool affordable = CanAfford(region, state, type.ValueWithScale(world, 0.0f, false, region.regionNumber));
  const int self = region.regionNumber;
  const uint32_t id = static_cast<uint32_t>(typeId);
  // In advice mode an unaffordable design passes without news, whereas TechStep still announces an
  // unaffordable technology.
  if ((Department(state, department::kResearch).options & kAdviseDesignsOption) != 0) {
    if (affordable)
      region.PostEventNews(world, true, kDesignAdviceNews, self, 0, nullptr, id, type.classIndex, 0, 0, 0, 0);
  } else if (affordable) {
    region.QueueItemWithPrerequisites(world, typeId, item_kind::kUnitType);
    region.RaiseEvent(world, self, kDesignQueuedEvent, nullptr, id, type.classIndex, 0, 0, 0, false);
  }
}

void ClassDesign(CWorld& world, CRegion& region, const RegionState& state, const RegionAiState& ai) {
  const int branch = ClassBranch(world, ai.classCursor);
  if (branch < 0) return;
  const uint32_t researchOrders = Department(state, department::kResearch).orders;
  // Branch 2, for example, tests bit 8 + 3 x 2 = 14, which is 0x4000.
  const uint32_t classOrder = 1u << (kFirstClassOrderBit + kClassOrderBitsPerBranch * branch);
  // Round counts 0, 3, 6 and so on go ahead without the order; the rounds between need it.
  if (ai.completedClassRounds % kClassRoundsUnchecked != 0 && (researchOrders & classOrder) == 0) return;
  UnitChoiceQuery query;
  query.classOrBranch = ai.classCursor;
  query.quality = static_cast<float>(state.bytes280[branch]) * 0.01f;
  OfferDesign(world, region, state, query, branch, true);
}

void BranchDesign(CWorld& world, CRegion& region, const RegionState& state, RegionAiState& ai) {
  const int branch = ai.designBranchCursor % kDesignBranches;
  // Zero switches the branch's design off, yet the cursors below still advance. Any other value
  // also serves as the query's size limit.
  const uint8_t wanted = state.bytes284[branch];
  if (wanted != 0) {
    UnitChoiceQuery query;
    query.classOrBranch = kBranchChoice;
    query.quality = static_cast<float>(state.bytes280[branch]) * 0.01f;
    query.role = ai.designRoleCursor % kDesignRoles;
    query.categoryMask = 1u << branch;
    query.sizeLimit = wanted;
    OfferDesign(world, region, state, query, branch, false);
  }
  ai.designBranchCursor = static_cast<uint8_t>(branch + 1);
  // The role changes only after all four branches have had their turn, so twelve calls cover each
  // pair of branch and role once.
  if (ai.designBranchCursor == kDesignBranches) {
    ai.designBranchCursor = 0;
    ai.designRoleCursor = static_cast<uint8_t>((ai.designRoleCursor + 1) % kDesignRoles);
  }
}

void DesignStep(CWorld& world, CRegion& region, const RegionState& state, RegionAiState& ai) {
  if (ai.classCursor == kBranchDesigns)
    BranchDesign(world, region, state, ai);
  else
    ClassDesign(world, region, state, ai);
  // The cursor moves on after either kind of design, so a second step in the same call takes the
  // next class rather than repeating this one.
  if (++ai.classCursor > kLastClass) {
    ai.classCursor = 0;
    ++ai.completedClassRounds;
  }
}

void TechStep(CWorld& world, CRegion& region, const RegionState& state, const RegionAiState& ai,
              bool nothingInResearch) {
  const int group = ai.techGroupCursor;
  // Cursor value 0 is a pause in the rotation: no technology is considered on that turn.
  if (group == 0) return;
  const SettingRow& research = Department(state, department::kResearch);
  // Any one of three things lets the group through: its own order bit (group 3 tests 0x80000 << 2
  // = 0x200000), a rhythm day, or a research queue that was empty when the call began.
  if ((research.orders & (kFirstGroupOrder << (group - 1))) == 0 && !RhythmDay(world, region, kTechRhythm) &&
      !nothingInResearch)
    return;
  const int techId = ChooseTech(world, region, group, nullptr, false);
  if (techId == 0) return;
  const TechRecord& tech = world.techs[static_cast<size_t>(techId)];
  const bool computerLed = region.LoadStatus() == region_status::kActiveComputer;
  // A technology barred to computers counts as unaffordable for a computer-led region, so it ends
  // in the news branch and is not queued.
  const bool affordable =
      CanAfford(region, state, tech.cost) && !(computerLed && (tech.techFlags & kNotForComputers) != 0);
  const int self = region.regionNumber;
  const uint32_t id = static_cast<uint32_t>(techId);
  if ((research.options & kAdviseTechsOption) == 0 && affordable) {
    region.QueueItemWithPrerequisites(world, techId, item_kind::kTechnology);
    region.RaiseEvent(world, self, kTechQueuedEvent, nullptr, id, 0, 0, 0, 0, false);
  } else {
    region.PostEventNews(world, true, kTechAdviceNews, self, 0, nullptr, id, 0, 0, 0, 0, 0);
  }
}

float MinisterSkill(const CWorld& world, const CRegion& region) {
  uint32_t leader = 0;
  {
    // The lock covers only the read of the leader index, since other threads may change the
    // working state.
    std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
    leader = region.working.settingRows[department::kResearch].leaderIndex;
  }
  // An index beyond the leader table gives skill 0, which makes ChooseTech rank by cost alone.
  if (leader >= world.leaders.size()) return 0.0f;
  return std::clamp(world.leaders[leader].politics * 0.1f, 0.0f, 1.0f);
}

}  // namespace

bool HasStateFlag(const CRegion& region, bool confirmed, int department, uint32_t mask) {
  // The range check comes first because the department indexes the array directly; an unknown
  // department reads as no flag set.
  if (department < 0 || department >= static_cast<int>(std::size(region.working.settingRows))) return false;
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return (region.State(confirmed).settingRows[department].options & mask) != 0;
}

int ChooseTech(CWorld& world, CRegion& region, int group, float* bestScore, bool requireAvailable) {
  const float skill = MinisterSkill(world, region);
  int best = 0;
  float bestSoFar = -std::numeric_limits<float>::max();
  const size_t count = TechTableCount(world);
  for (size_t id = 1; id < count; ++id) {
    const TechRecord& tech = world.techs[id];
    const int techId = static_cast<int>(id);
    // Group 0 rules out every technology, so the result is then 0.
    if (group == 0 || tech.category != group || region.HasTech(world, techId)) continue;
    if (region.IsItemEntryOpen(world, false, techId, item_kind::kTechnology)) continue;
    if (requireAvailable && !region.CanStartItem(world, item_kind::kTechnology, techId)) continue;
    // At skill 0.5, cost 999 with level 2 scores 0.001 x 2 = 0.002, and cost 1999 with level 8
    // scores 0.0005 x 5 = 0.0025 and wins; at skill 0 the cheaper one would. Raising negative
    // costs to 0 keeps the divisor at 1 or more.
    const float score = 1.0f / (std::max(tech.cost, 0.0f) + 1.0f) * (1.0f + skill * static_cast<float>(tech.levelByte));
    // The strict comparison leaves a tie with the lower id.
    if (score > bestSoFar) {
      bestSoFar = score;
      best = techId;
    }
  }
  // When nothing qualifies, bestScore keeps the caller's value, so test the returned id first.
  if (bestScore != nullptr && best != 0) *bestScore = bestSoFar;
  return best;
}

void AiPlanTechs(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr) return;
  const int inResearch = ItemsInResearch(world, slot);
  // This return comes before any cursor moves, so a full queue pauses the rotation without
  // skipping a turn. A facility count of 0 stops planning altogether.
  if (inResearch >= region->previousFacilityCounts[0]) return;

  // The working state read as one step: posting threads change it meanwhile.
  RegionState state;
  region->CopyWorkingStateTo(state);
  const uint32_t researchOrders = Department(state, department::kResearch).orders;
  const int tries = (researchOrders & kTwoTriesOrders) != 0 ? 2 : 1;
  if (tries == 2 || inResearch == 0 || RhythmDay(world, *region, kDesignRhythm)) {
    DesignStep(world, *region, state, ai);
    const bool keepToOne = (researchOrders & kOneTryOrder) != 0 ||
                           (Department(state, department::kDefence).orders & kDefenceOneTryOrder) != 0;
    if (tries == 2 && !keepToOne) DesignStep(world, *region, state, ai);
  }
  // The count dates from before the design step, so a design queued just now does not close the
  // empty-queue gate for the technology.
  TechStep(world, *region, state, ai, inResearch == 0);
  // The cursor runs 0 to 6 and wraps, giving each group one turn in seven planning calls.
  ai.techGroupCursor = static_cast<uint8_t>((ai.techGroupCursor + 1) % (kTechGroups + 1));
}
