// The independent strategy: the steps toward the other regions, then the region's own course: it
// gives up when it collapses, keeps its defence orders, automation and mobilisation in step with war
// and peace, and keeps its standing settings.
#include "sim/ai_independent_strategy.h"

#include <algorithm>
#include <cstdint>

#include "sim/ai_strategy.h"
#include "sim/ai_strategy_run.h"
#include "sim/region_ai_state.h"
#include "world/cheat_switches.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region_ai_fields.h"
#include "world/world.h"

namespace {

namespace flags = region_ai_flags;
namespace automation = strategy_automation;

// The war footing bit 0x8 is one of these two, so a region on war footing counts as offensive.
constexpr uint32_t kOffensiveOrders = 0x18;
constexpr uint32_t kWarFootingOrder = 0x8;
constexpr uint32_t kAlertOrder = 0x400;
// These follow the order of the automation bits from kGroundBases up, which PeaceFooting relies on
// when it shifts by the index.
constexpr int kAutomationGround = 0, kAutomationAir = 1, kAutomationNaval = 2, kAutomationReserve = 3;

// Policy bits (commands 150, 152, 156, 161) and what the region keeps.
constexpr int kMobilisationBit = 14;
constexpr uint32_t kPolicyFlag2 = 0x2;
constexpr uint32_t kPolicyFlag800 = 0x800;
constexpr uint32_t kPolicyFlag1000 = 0x1000;
constexpr uint8_t kAllReserveBranches = 31;
constexpr uint8_t kAllReserveRoles = 15;
constexpr uint8_t kStrikeSettingWanted = 3;

constexpr uint32_t kMobilisationRhythm = 365;
constexpr uint8_t kPhaseDays = 36;
constexpr uint8_t kLandingPhaseEnd = 100;
constexpr float kRichTreasury = 2e9f;
constexpr float kFillingTreasury = 1e9f;
constexpr float kNavalFillingTreasury = 5e9f;
constexpr uint32_t kEarlyBatches = 30;

// The strike on the opposing bloc's leader: a losing region at readiness 4, late in the era.
constexpr int32_t kStrikeDefcon = 4;
constexpr int kStrikeEra = 1954;

// The independent form of collapse: hardly an army left after heavy losses, with approval gone.
bool ArmyCollapsed(const CRegion& me) {
  // Approval counts as gone when four times the civil share plus the military one is under 1: 0.15
  // and 0.3 give 0.9.
  return me.unitsInServiceFirst[0] + me.unitsInServiceSecond[0] < 10 && me.unitsRemoved[1] > 20.0f &&
         4.0f * me.civApproval + me.milApproval < 1.0f;
}

// The callers pass the whole order word, with the bits to be kept as well as the changed one.
void SetDefenceOrders(const StrategyRun& run, uint32_t orders) {
  run.Command(command_code::kSetCabinetWord12, department::kDefence, static_cast<int32_t>(orders));
}

// A cycle of two phases, counted in calls and so only on runs with war footing. Mobilisation
// starts with the counter at 0, the 37th call after that turns it into the landing phase, and the
// 101st ends that phase, after which a new cycle may start.
void Mobilisation(StrategyRun& run) {
  auto aiFlags = AiFlags(run.me);
  const uint32_t current = aiFlags.load(std::memory_order_relaxed);
  uint8_t& days = run.me.aiPhaseDays;
  if ((current & (flags::kMobilisation | flags::kLanding)) == 0) {
    const uint32_t tick = LoadCurrentTick(run.world);
    // The region's number shifts the day, so that regions do not all mobilise on the same tick.
    if ((static_cast<uint32_t>(run.me.regionNumber) + tick + run.v) % kMobilisationRhythm == 0 ||
        CheatSwitchOn(run.world, GameOptions::kCheatEventNow)) {
      run.Command(command_code::kSetPolicyBit, kMobilisationBit, 1);
      aiFlags.fetch_or(flags::kMobilisation, std::memory_order_relaxed);
      days = 0;
    }
    return;
  }
  // The counter stops at its highest value; wrapping to 0 would start the phase's wait again.
  if (days < UINT8_MAX) ++days;
  if (days <= kPhaseDays) return;
  if ((current & flags::kLanding) != 0) {
    if (days > kLandingPhaseEnd) aiFlags.fetch_and(~flags::kLanding, std::memory_order_relaxed);
  } else {
    // The counter is not reset here, so the landing phase ends at a count taken from the start of
    // mobilisation.
    aiFlags.fetch_and(~flags::kMobilisation, std::memory_order_relaxed);
    aiFlags.fetch_or(flags::kLanding, std::memory_order_relaxed);
    run.Command(command_code::kSetPolicyBit, kMobilisationBit, 0);
  }
}

void WarFooting(StrategyRun& run, const IndependentDay& day) {
  const RegionState& w = run.working;
  if ((day.defenceOrders & kWarFootingOrder) == 0) SetDefenceOrders(run, day.defenceOrders | kWarFootingOrder);
  const uint32_t bits = run.AutomationBits();
  const float treasury = run.me.treasury;
  // A treasury of exactly 0 changes nothing, and a debt switches off the naval automation alone.
  if (treasury <= 0) {
    if (treasury < 0 && (bits & automation::kNavalBases) != 0) run.Automation(kAutomationNaval, false);
  } else {
    if ((bits & automation::kGroundBases) == 0) run.Automation(kAutomationGround, true);
    // Each reason for war lowers the readiness needed. A k of 1 asks for a defcon above 2 for air
    // and above 5 for naval bases; a k of 4 asks for above -1 and above 2.
    const int k = run.me.confirmed.forcesPlan + (day.warFlag ? 1 : 0) + (w.warSet.Any() ? 1 : 0) +
                  (treasury > kRichTreasury ? 2 : 0);
    if ((bits & automation::kAirBases) == 0 && w.defcon > 3 - k) run.Automation(kAutomationAir, true);
    if ((bits & automation::kNavalBases) == 0 && w.defcon > 6 - k) run.Automation(kAutomationNaval, true);
  }
  // The phases advance whatever the treasury holds.
  Mobilisation(run);
}

void PeaceFooting(StrategyRun& run, const IndependentDay& day) {
  uint32_t orders = day.defenceOrders;
  if ((orders & kAlertOrder) != 0) {
    // The local copy is changed too, so the second command below does not bring the alert bit
    // back.
    orders &= ~kAlertOrder;
    SetDefenceOrders(run, orders);
  }
  if ((orders & kOffensiveOrders) != 0) SetDefenceOrders(run, orders & ~kOffensiveOrders);
  const uint32_t bits = run.AutomationBits();
  const float treasury = run.me.treasury;
  // Base filling is switched on and off by turns: with none on, it starts early in the game or on
  // a rare value of v if there is money; with some on, another rare value stops those that run.
  if ((bits & automation::kBaseFilling) == 0) {
    if (treasury > kFillingTreasury && (run.world.gameState.batchCounter < kEarlyBatches || run.v % 210 == 0)) {
      run.Automation(kAutomationGround, true);
      run.Automation(kAutomationAir, true);
      if (treasury > kNavalFillingTreasury) run.Automation(kAutomationNaval, true);
    }
  } else if (run.v % 110 == 0) {
    for (int index = kAutomationGround; index <= kAutomationNaval; ++index)
      if ((bits & (automation::kGroundBases << index)) != 0) run.Automation(index, false);
  }
  auto aiFlags = AiFlags(run.me);
  // Testing the flags first keeps the command from being sent on every peaceful run. The day
  // counter may stay as it is, since Mobilisation clears it when a new cycle starts.
  if ((aiFlags.load(std::memory_order_relaxed) & (flags::kMobilisation | flags::kLanding)) != 0) {
    aiFlags.fetch_and(~(flags::kMobilisation | flags::kLanding), std::memory_order_relaxed);
    run.Command(command_code::kSetPolicyBit, kMobilisationBit, 0);
  }
}

void StandingSettings(const StrategyRun& run) {
  const RegionState& w = run.working;
  // The reserve bytes and the reserve automation are set together when either is missing. Here and
  // below, the working copy is tested first so that settings already in place cause no commands.
  if (w.byte288 != kAllReserveBranches || (run.AutomationBits() & automation::kReservePurchase) == 0) {
    run.Command(command_code::kSetReserveBytes, kAllReserveBranches, kAllReserveRoles);
    run.Automation(kAutomationReserve, true);
  }
  if ((w.sharingFlags & kPolicyFlag2) == 0) run.Command(command_code::kSetPolicyFlag2, 1);
  if ((w.sharingFlags & kPolicyFlag1000) == 0) run.Command(command_code::kSetPolicyFlag1000, 1);
}

// A region kept out of the blocs holds its own: its policy and strike settings, and, losing a war at
// readiness 4, a strike on the opposing bloc's leader.
void NeutralSettings(const StrategyRun& run) {
  const CRegion& me = run.me;
  if (!me.IsNeutralToBlocs()) return;
  const RegionState& w = run.working;
  if ((w.sharingFlags & kPolicyFlag800) == 0) run.Command(command_code::kSetPolicyFlag800, 1);
  // The setting is only raised; a higher one is left as it is.
  if (w.strikeSetting < kStrikeSettingWanted) run.Command(command_code::kSetStrikeSetting, kStrikeSettingWanted);
  // Losing means more units removed than the combat count and more territory lost than gained.
  // Even then one value of v in 107 gives the command, and from 1955 on.
  if (me.confirmed.defcon == kStrikeDefcon &&
      (AiFlags(run.me).load(std::memory_order_relaxed) & flags::kTradeEntryDone) == 0 && run.year > kStrikeEra &&
      me.combatCounts[1] < me.unitsRemoved[1] && me.territoryGained[0] < me.territoryLost[0] && run.v % 107 == 0)
    run.Command(command_code::kStrikeOpposingBlocLeader, 0);
}

}  // namespace

void AiPlanIndependentStrategy(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr || slot < 1 || !ActsForRegion(world, slot, *region)) return;
  StrategyRun run(world, *region, ai);
  // Collapse is judged before the steps toward the others but acted on after them, so a collapsing
  // region still deals with its neighbours on this run.
  const bool collapse = IsCollapsing(*region) || ArmyCollapsed(*region);
  IndependentDay day;
  day.defenceOrders = run.working.settingRows[department::kDefence].orders;
  day.offensive = (day.defenceOrders & kOffensiveOrders) != 0;

  // This must come before the choice of footing, since it can raise day.warFlag and it moves run.v
  // on, which times the steps that follow.
  DealWithOtherRegions(run, day);
  if (collapse) {
    // The return leaves out the footing, the settings and the first-run flag.
    run.Command(command_code::kAnnexInto, 0);
    return;
  }
  // A forces plan above 0 is enough for war footing, even with no war fought or decided.
  if (run.working.warSet.Any() || day.warFlag || region->confirmed.forcesPlan > 0) {
    WarFooting(run, day);
  } else {
    PeaceFooting(run, day);
  }
  StandingSettings(run);
  NeutralSettings(run);
  AiFlags(*region).fetch_or(flags::kFirstRunDone, std::memory_order_relaxed);
}
