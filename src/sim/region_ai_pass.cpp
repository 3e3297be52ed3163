#include "sim/region_ai_pass.h"

#include <mutex>

#include "sim/region_ai_requests.h"
#include "world/game_command.h"
#include "world/game_state.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// A region's planning starts in time-of-day slot (number mod 6) + 1, so the regions' days of
// planning are spread over the first half of the day.
constexpr int kPlanningStagger = 6;
constexpr int kUnitCategories = 4;

// The automation bits of the state flag word (set by command 158): base and carrier filling of a
// branch, and the reserve purchase.
constexpr uint32_t kFillBases = 0x700;
constexpr uint32_t kBuyReserve = 0x800;

void Run(const RegionAiPlanner& planner, CWorld& world, int slot, RegionAiState& ai) {
  if (planner) planner(world, slot, ai);
}

uint32_t WorkingStateFlags(const CRegion& region) {
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return region.working.stateFlags;
}

bool HasParentRegion(const CRegion& region) {
  return std::atomic_ref<uint16_t>(const_cast<uint16_t&>(region.parentRegion)).load(std::memory_order_relaxed) != 0;
}

// One phase of the day's planning. True when the phase ran planners whose results the screens show.
bool RunPlanningPhase(CWorld& world, int slot, CRegion& region, RegionAiState& ai, const RegionAiPlanners& planners) {
  uint32_t& phase = ai.phaseWord;
  if ((phase & ai_phase::kFirst) == 0) {
    phase |= ai_phase::kFirst;
    if (region.LoadStatus() == region_status::kActiveComputer)
      Run(HasParentRegion(region) ? planners.dependentStrategy : planners.independentStrategy, world, slot, ai);
    Run(planners.diplomacy, world, slot, ai);
    return false;
  }
  if ((phase & ai_phase::kSecond) == 0) {
    phase |= ai_phase::kSecond;
    RegionAiInit(world, slot, ai);
    Run(planners.operations, world, slot, ai);
    Run(planners.military, world, slot, ai);
    return false;
  }
  if ((phase & ai_phase::kThird) == 0) {
    phase |= ai_phase::kThird;
    const uint32_t flags = WorkingStateFlags(region);
    bool ran = false;
    if ((flags & kFillBases) != 0) {
      Run(planners.buildQueue, world, slot, ai);
      ran = true;
    }
    if ((flags & kBuyReserve) != 0) {
      Run(planners.reservePurchase, world, slot, ai);
      ran = true;
    }
    return ran;
  }
  if ((phase & ai_phase::kFourth) == 0) {
    phase |= ai_phase::kFourth;
    Run(planners.techs, world, slot, ai);
    return true;
  }
  phase = ai_phase::kDayDone;
  return false;
}

}  // namespace

void RegionAiInit(CWorld& world, int slot, RegionAiState& ai) {
  for (int category = 0; category < kUnitCategories; ++category) {
    ai.units[category].clear();
    ai.classesPresent[category] = 0;
  }
  // The unit list is walked in id order, so the arrays come out the same on every run.
  std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
  world.ForEachUnit([&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if (rec.owner != slot || !unit.IsLive() || unit.IsStructure() || unit.type == nullptr) return true;
    if (rec.category >= kUnitCategories) return true;
    AiUnitView view;
    view.id = rec.id;
    ai.units[rec.category].push_back(view);
    if (unit.type->classIndex < 32) ai.classesPresent[rec.category] |= 1u << unit.type->classIndex;
    return true;
  });
  for (int category = 0; category < kUnitCategories; ++category)
    ai.availableCounts[category] = static_cast<int32_t>(ai.units[category].size());
}

void RunRegionAiPass(CWorld& world, int slot, RegionAiState& ai, const RegionAiPlanners& planners) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr) return;
  // A new day lets a finished cycle start again; a cycle still under way goes on.
  const uint32_t day = LoadClockWord(world.gameState.currentDay);
  if (day != ai.phaseDay) {
    ai.phaseDay = day;
    ai.phaseWord &= ~ai_phase::kDayDone;
  }
  const int daySlot = LoadClockWord(world.gameState.timeOfDaySlot);
  if (slot % kPlanningStagger + 1 <= daySlot && region->LoadStatus() != region_status::kPlaceholder &&
      ai.phaseWord != ai_phase::kDayDone) {
    bool refresh = false;
    {
      // The planners read the region's record, its units, loans and offers, which the simulation
      // thread changes inside this lock; holding it for the phase makes each planner read one
      // consistent world. It comes first in the lock order, so the planners' own locks and posts
      // nest inside it as the simulation thread's do.
      std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
      refresh = RunPlanningPhase(world, slot, *region, ai, planners);
    }
    if (refresh && ActsForRegion(world, slot, *region)) world.Port().RequestFullRefresh();
  }
  AiServePendingRequests(world, slot, ai);
}
