// Carrying out one scheduled action: its regions, its conditions, its code, then its news.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>

#include "platform/debug_trace.h"
#include "regions/event_table.h"
#include "sim/due_scheduled_actions.h"
#include "sim/scheduled_action_run.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/scheduled_action.h"
#include "world/world.h"

namespace {

namespace code = scheduled_action_code;

// Condition flags of a scheduled action.
constexpr uint32_t kSkipWhenAllied = 0x01;
constexpr uint32_t kSkipWhenNeutral = 0x02;
constexpr uint32_t kSkipAtWar = 0x04;
constexpr uint32_t kSkipHumanActingOnTime = 0x08;
constexpr uint32_t kSkipHumanOtherOnTime = 0x10;
constexpr uint32_t kEvenWhenInactive = 0x20;
constexpr uint32_t kEvenWhenDependent = 0x40;

constexpr int32_t kLocalRegionId = -1;
constexpr int kLastEventId = 1499;
// The event definition's byte (column 22's first) that sends the news to the other region.
constexpr uint8_t kNewsToOtherRegion = 2;

// The region an id names: -1 the local region, else the region of that id. In a multiplayer game
// every machine has its own local region, so an action naming it would change a different region on
// each machine and set their worlds apart: there it names none.
CRegion* RegionOfId(CWorld& world, int32_t id) {
  if (id != kLocalRegionId) return world.FindRegionById(static_cast<uint32_t>(id));
  if (world.Net().multiplayer) {
    DebugTrace("Scheduled action for the local region skipped in a multiplayer game\n");
    return nullptr;
  }
  return world.PlayerRegion(LocalRegionIndex(world));
}

bool IsHuman(const CRegion& region) { return region.status == region_status::kActiveHuman; }

// The relation tests of flags 0x01, 0x02 and 0x04: toward the other region when the action names
// one, else on the allied and war sets of slot 0's region.
bool RelationAllows(const ScheduledActionRun& run, uint32_t flags) {
  if (run.otherNamed) {
    const int relation = run.acting.GetRelationClass(true, run.OtherSlot());
    return !((flags & kSkipWhenAllied) != 0 && relation == relation_class::kAllied) &&
           !((flags & kSkipWhenNeutral) != 0 && relation == relation_class::kNeutral) &&
           !((flags & kSkipAtWar) != 0 && relation == relation_class::kAtWar);
  }
  if (run.other == nullptr) return true;
  const bool allies = run.other->confirmed.alliedSet.Any();
  const bool enemies = run.other->confirmed.warSet.Any();
  return !((flags & kSkipWhenAllied) != 0 && allies) && !((flags & kSkipWhenNeutral) != 0 && !allies && !enemies) &&
         !((flags & kSkipAtWar) != 0 && enemies);
}

bool ConditionsAllow(const ScheduledActionRun& run, bool onDueTick) {
  const uint32_t flags = run.action.actionFlags;
  if ((flags & kSkipHumanActingOnTime) != 0 && onDueTick && IsHuman(run.acting)) return false;
  if ((flags & kEvenWhenInactive) == 0 && !run.acting.IsActive(false)) return false;
  if ((flags & kEvenWhenDependent) == 0 && (run.acting.regionFlags & region_flags::kDependent) != 0) return false;
  if (run.otherNamed) {
    if ((flags & kEvenWhenInactive) == 0 && !run.other->IsActive(false)) return false;
    if ((flags & kSkipHumanOtherOnTime) != 0 && onDueTick && IsHuman(*run.other)) return false;
  }
  return RelationAllows(run, flags);
}

// News only: the arguments, each replaced by its value when the argument is 0 and the value is not.
void SetNewsFromArguments(ScheduledActionRun& run) {
  std::array<uint32_t, 4> p{};
  for (size_t i = 0; i < p.size(); ++i) {
    const int32_t argument = run.action.arguments[i];
    const float value = run.action.values[i];
    p[i] = argument == 0 && value != 0.0f ? std::bit_cast<uint32_t>(value) : static_cast<uint32_t>(argument);
  }
  if (p[0] == 0 && p[1] == 0) p[0] = run.news[0], p[1] = run.news[1];
  run.news = p;
}

// The codes that end without news: several of them use the event id for another value.
constexpr uint32_t kCodesWithoutNews[] = {5, 6, 9, 10, 12, 13, 15, 16, 25, 33, 34, 39, 42, 45, 46};

bool EndsWithoutNews(uint32_t actionCode) {
  return std::find(std::begin(kCodesWithoutNews), std::end(kCodesWithoutNews), actionCode) !=
         std::end(kCodesWithoutNews);
}

// The news of the action: for one region (the other one when the definition sends it there, else
// the acting one) and, when the definition says so, for every region by its relation to the acting
// one. A late action raises none: a game caught up at its start shows no news of the past.
void RaiseActionNews(const ScheduledActionRun& run, bool late) {
  const int32_t id = run.action.eventId;
  if (late || id < 1 || id > kLastEventId) return;
  const EventDefinition* def = FindEventDefinition(run.world, static_cast<uint32_t>(id));
  if (def == nullptr) return;
  const auto& p = run.news;
  if ((def->deliveryFlags & 0x1) != 0) {
    if (run.otherNamed && def->bytes57[0] == kNewsToOtherRegion)
      run.other->RaiseEvent(run.world, run.acting.regionNumber, id, nullptr, p[0], p[1], p[2], p[3], 0, false);
    else
      run.acting.RaiseEvent(run.world, run.otherNamed ? run.OtherSlot() : run.acting.regionNumber, id, nullptr, p[0],
                            p[1], p[2], p[3], 0, false);
  }
  if ((def->deliveryFlags & 0x2) != 0)
    run.acting.RaiseEventForAll(run.world, id, id, id, id, nullptr, p[0], p[1], p[2], p[3], 0);
}

// One line in the session log for each action carried out: the logs of the machines of a
// multiplayer game, compared line by line, show each action run on the same tick everywhere.
void LogActionRun(const ScheduledActionRun& run, uint32_t now) {
  char line[128];
  std::snprintf(line, sizeof line, "Scheduled action code %u: region %d toward %d at tick %u\n", run.action.actionCode,
                run.acting.regionNumber, run.OtherSlot(), now);
  run.world.Port().WriteLogLine(line);
}

}  // namespace

int ScheduledActionRun::OtherSlot() const { return other != nullptr ? other->regionNumber : 0; }

bool ExecuteScheduledAction(CWorld& world, const ScheduledAction& action) {
  if (action.actionCode == 0) return false;
  CRegion* acting = RegionOfId(world, action.actingRegionId);
  if (acting == nullptr) return false;
  const bool otherNamed = action.otherRegionId != 0;
  CRegion* other = otherNamed ? RegionOfId(world, action.otherRegionId) : world.PlayerRegion(0);
  if (otherNamed && other == nullptr) return false;
  ScheduledActionRun run{world, action, *acting, other, otherNamed};
  const uint32_t now = LoadCurrentTick(world);
  if (!ConditionsAllow(run, action.dueTick == now)) return false;

  run.news = {acting->regionNumber, static_cast<uint32_t>(run.OtherSlot()), 0, 0};
  if (action.actionCode == code::kNews) {
    SetNewsFromArguments(run);
  } else if (action.actionCode > code::kLast) {
    DebugTrace("Scheduled action of tick %u: no action code %u\n", action.dueTick, action.actionCode);
    return false;
  } else if (!(RunDiplomacyAction(run) || RunUnitAction(run) || RunRegionAction(run))) {
    DebugTrace("Scheduled action of tick %u: code %u is not carried out\n", action.dueTick, action.actionCode);
    return false;
  }
  if (!EndsWithoutNews(action.actionCode)) RaiseActionNews(run, action.dueTick + 1 < now);
  if (run.ran) LogActionRun(run, now);
  return run.ran;
}
