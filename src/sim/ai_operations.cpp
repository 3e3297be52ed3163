/*
 * Carries out one planning run for a region and delivers what it decided. AiPlanOperations fills
 * an OperationsPass from a copy of the region's working state, the day and the tick, then hands
 * that pass to each planning step in turn. The steps add to its two lists through Post,
 * PostForUnit and Raise, and nothing leaves the pass until Flush posts the commands and then links
 * the requests. The small helpers work out the check period, the guard count and the hotspot
 * request kind.
 */
#include "sim/ai_operations.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "sim/ai_command_post.h"
#include "sim/ai_operations_pass.h"
#include "sim/region_ai_requests.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/game_state.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int64_t kDefconCeiling = 7;
constexpr int64_t kDaysPerDefconStep = 10;
constexpr int64_t kLongestPeriod = 1 << 20;
constexpr uint32_t kHalvingOrders = 0x18;
constexpr float kRichTreasury = 2e9f;
constexpr uint32_t kInstallationFlag2 = 0x1000;  // with type flag bit 0: an installation
constexpr uint32_t kPooledType = 0x2;            // type flag bit 1
constexpr uint32_t kAgentUnderWay = 0x1000;      // working state flag word

// The request kinds of the zones' hotspots, by the high-pair sum s2.
constexpr int kHotspotKinds[7] = {0, 0, 1, 1, 1, 8, 8};

// Both flags are needed. A type with only the structure flag is not an installation.
bool IsInstallation(const UnitType& type) {
  return (type.typeFlags & unit_type_flags::kStructure) != 0 && (type.typeFlags2 & kInstallationFlag2) != 0;
}

void PostPlanned(CWorld& world, const PlannedCommand& planned) {
  // A region this machine may not act for gets none; the planner does not try again.
  if (!PostAiCommand(world, planned.region, planned.code, planned.arg0, planned.arg1, planned.arg2, planned.arg3,
                     planned.byte0, planned.byte1) ||
      !planned.agentSent)
    return;
  // Reached only when the post succeeded and the command carries the agent mark, so a refused
  // command never leaves its region flagged.
  CRegion* owner = world.PlayerRegion(planned.region);
  if (owner == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(owner->WorkingCopyLock());
  owner->working.stateFlags |= kAgentUnderWay;
}

void Flush(OperationsPass& pass) {
  for (const PlannedCommand& planned : pass.commands) PostPlanned(pass.world, planned);
  if (pass.requests.empty()) return;
  // Taken once for the whole batch, after the last command is posted, and held across both Take
  // and the insertion.
  std::lock_guard<std::recursive_mutex> lists(pass.world.aiRequests.ListLock());
  for (const AiRequest& values : pass.requests) {
    AiRequest* request = pass.world.aiRequests.Take();
    *request = values;
    // Stamped after the copy, which overwrites the whole record; Raise leaves the tick unset.
    request->tick = pass.now;
    InsertAiRequest(pass.world, pass.slot, *request);
  }
}

}  // namespace

// In C++ the remainder takes the sign of the value: -3 % 7 is -3, which becomes 4 here.
int NonNegativeModulo(int value, int period) {
  const int remainder = value % period;
  return remainder < 0 ? remainder + period : remainder;
}

int OperationsCheckPeriod(int32_t defcon, uint32_t defenceOrders, float treasury) {
  // The 64-bit constants widen the subtraction, so an extreme defcon cannot overflow. Defcon 5
  // gives 20 days, or 10 when halved.
  int64_t period = (kDefconCeiling - defcon) * kDaysPerDefconStep;
  if ((defenceOrders & kHalvingOrders) != 0 && treasury > kRichTreasury) period /= 2;
  // Defcon 9 gives -20, raised to 1; the caller divides by this result, so it must not be zero.
  return static_cast<int>(std::clamp<int64_t>(period, 1, kLongestPeriod));
}

int CountGuards(CWorld& world, int slot, uint32_t cell, uint32_t relationMask) {
  HexUnitQuery query;
  query.category = 0;
  query.viewer = slot;
  query.relationMask = relationMask;
  query.visibility = true;
  return FindHexUnits(world, cell, query);
}

// Clamping keeps the index inside the table: 4 gives kind 1, while 5, 6 and anything above give 8.
int HotspotRequestKind(int s2) { return kHotspotKinds[std::clamp(s2, 0, 6)]; }

// The command is for the planner's own region, with both bytes zero and no agent mark; one that
// needs otherwise must be built separately.
void OperationsPass::Post(uint32_t code, uint32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3) {
  PlannedCommand planned;
  planned.code = code;
  planned.region = slot;
  planned.arg0 = arg0;
  planned.arg1 = arg1;
  planned.arg2 = arg2;
  planned.arg3 = arg3;
  commands.push_back(planned);
}

void OperationsPass::PostForUnit(uint32_t code, uint32_t unitId, int32_t arg2, int32_t arg3) {
  Post(code, 0, static_cast<int32_t>(unitId), arg2, arg3);
}

void OperationsPass::Raise(int kind, int priority, uint32_t hex, int needed, int assigned, uint8_t flags) {
  AiRequest request;
  request.kind = static_cast<int16_t>(kind);
  request.priority = static_cast<int16_t>(std::min(priority, static_cast<int>(kAiRequestPriorityLimit)));
  request.hex = hex;
  // Limited before narrowing to 16 bits: 40000 is stored as 32767 instead of wrapping negative.
  request.needed = static_cast<int16_t>(std::clamp(needed, 0, 0x7FFF));
  request.assigned = static_cast<int16_t>(std::clamp(assigned, 0, 0x7FFF));
  request.flags = flags;
  requests.push_back(request);
}

void AiPlanOperations(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr) return;
  OperationsPass pass{world, slot, *region, ai};
  region->CopyWorkingStateTo(pass.working);
  pass.day = LoadClockWord(world.gameState.currentDay);
  pass.now = LoadCurrentTick(world);
  pass.v = static_cast<uint32_t>(slot) + ai.wallMilliseconds() / 4 + pass.day;
  const SettingRow& defence = pass.working.settingRows[department::kDefence];
  pass.defenceOrders = defence.orders | defence.advice;
  pass.period = OperationsCheckPeriod(region->confirmed.defcon, pass.defenceOrders, region->treasury);
  // Day 47 with a period of 20 gives residue 7.
  pass.residue = static_cast<int>(pass.day % static_cast<uint32_t>(pass.period));

  // The unit list in id order; the region's own living, typed units that are not held back.
  world.ForEachUnit([&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    // The null check on the type must come before the flag tests below, which dereference it.
    if (rec.owner != slot || !unit.IsLive() || unit.type == nullptr || unit.IsHeldBack()) return true;
    // A structure that is no installation gets standing orders only if its type also has the
    // pooled bit; otherwise it is passed over.
    if (IsInstallation(*unit.type))
      GuardInstallation(pass, unit);
    else if ((unit.type->typeFlags & (unit_type_flags::kStructure | kPooledType)) != unit_type_flags::kStructure)
      GiveStandingOrders(pass, unit);
    return true;
  });
  PlanZoneHotspots(pass);
  AnnounceHotspots(pass);
  PlanOperationTargets(pass);
  // Must be reached once the steps have run: PlanOperationTargets has already cleared the targets
  // it read, so an earlier return would lose their requests.
  Flush(pass);
}
