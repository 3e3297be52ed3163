#include "support/scenario_timed_actions.h"

#include "sim/scheduled_action_run.h"
#include "support/scenario_layout.h"

namespace scenario {

namespace {

namespace code = scheduled_action_code;

constexpr uint32_t kPactDay = 12;
constexpr uint32_t kReinforcementDay = 31;
constexpr uint32_t kMorning = 8 * 60;
constexpr int32_t kNonAggressionSlot = 2;
constexpr int32_t kReinforcements = 6;
constexpr int32_t kLandBase = 0;

// A tick of the morning of `day`: the first day's morning is kMorning ticks after the start.
uint32_t MorningOf(uint32_t day) { return (day - 1) * kTicksPerDay + kMorning; }

int32_t IdOf(size_t plan) { return RegionPlans()[plan].id; }

ScheduledAction Make(uint32_t day, uint32_t actionCode, int32_t eventId, size_t acting, size_t other) {
  ScheduledAction action{};
  action.dueTick = MorningOf(day);
  action.actionCode = actionCode;
  action.eventId = eventId;
  action.actingRegionId = IdOf(acting);
  action.otherRegionId = IdOf(other);
  return action;
}

}  // namespace

std::vector<ScheduledAction> TimedActions() {
  constexpr size_t kCalvessa = 0, kOrunTal = 1, kQuarrow = 5, kIshmerre = 6;
  std::vector<ScheduledAction> actions;
  // The pact, then its news (the treaty code raises none of its own).
  ScheduledAction pact = Make(kPactDay, code::kTreaty, kNonAggressionSlot, kCalvessa, kOrunTal);
  pact.arguments[0] = 1;
  actions.push_back(pact);
  actions.push_back(Make(kPactDay, code::kNews, kPactNewsEvent, kCalvessa, kOrunTal));
  actions.push_back(Make(kScheduledWarDay, code::kWar, kWarNewsEvent, kQuarrow, kIshmerre));
  // Line infantry at Ishmerre's land base, ready at once; then the news.
  ScheduledAction reinforcements =
      Make(kReinforcementDay, code::kUnitsAtBase, unit_type::kInfantry, kIshmerre, kQuarrow);
  reinforcements.arguments[0] = kReinforcements;
  reinforcements.arguments[2] = kLandBase;
  reinforcements.arguments[3] = 1;
  actions.push_back(reinforcements);
  actions.push_back(Make(kReinforcementDay, code::kNews, kReinforcementNewsEvent, kIshmerre, kQuarrow));
  return actions;
}

}  // namespace scenario
