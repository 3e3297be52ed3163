// The course of a region with a parent: its own automation off (the parent's AI decides for it), help
// to the parent with money, products and units, and the parent's wars on its borders as its own.
#include <algorithm>
#include <utility>

#include "sim/ai_strategy.h"
#include "sim/ai_strategy_run.h"
#include "sim/ai_strategy_trade.h"
#include "sim/region_ai_state.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

// The automation flags are consecutive bits from kGroundBases upwards, reached by shifting with
// index 0 to 3. The reserve purchase index is the last of them, so the loop below also switches
// that one off once there is a parent.
constexpr int kAutomationBits = 4;
constexpr int kReservePurchaseIndex = 3;
constexpr float kParentMoneyShare = 0.1f;
constexpr float kLeastOpinionForMoney = -0.5f;
constexpr float kLeastOpinionForWars = -0.9f;

// The parent's wars come from its confirmed copy and the region's own from run.working, so a war
// already in the latter is not declared again. Only active regions in the border set count.
void FollowParentIntoWars(const StrategyRun& run, const CRegion& parent) {
  const int me = run.me.regionNumber;
  for (int j = 1; j <= run.world.HighestSlot(); ++j) {
    const CRegion* other = run.Region(j);
    if (j == me || j == parent.regionNumber || !RegionIsActive(other, false) || !run.me.borderSet.Has(j)) continue;
    if (parent.confirmed.warSet.Has(j) && !run.working.warSet.Has(j)) run.Command(command_code::kDeclareWar, j);
  }
}

}  // namespace

void AiPlanDependentStrategy(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr || slot < 1 || !ActsForRegion(world, slot, *region)) return;
  const StrategyRun run(world, *region, ai);
  CRegion& me = run.me;
  const CRegion* parent = world.FindRegionById(me.parentRegion);
  // A parent that is missing, inactive, the region itself or numbered 0 counts as none, and the
  // rest of the plan is skipped.
  if (!RegionIsActive(parent, false) || parent == region || parent->regionNumber == 0) {
    // Without a parent the region must keep its forces up itself.
    run.Automation(kReservePurchaseIndex, true);
    return;
  }
  for (int index = 0; index < kAutomationBits; ++index)
    if ((run.working.stateFlags & (strategy_automation::kGroundBases << index)) != 0) run.Automation(index, false);
  const bool collapse = IsCollapsing(me);

  const int p = parent->regionNumber;
  // This word paces the plan: its remainders decide whether a gift is made in this run and set the
  // trade terms.
  const uint32_t w = run.v + static_cast<uint32_t>(p) + TruncatedWord(parent->treasury);
  const float opinion = me.opinion[p];
  if (opinion > kLeastOpinionForMoney && run.CanHelpPoor(*parent) && w % 10 == 2) {
    DealProposal gift;
    gift.partner = p;
    // The share grows with opinion: 0.5 gives 1.5 * 0.1, or 15% of the treasury, and from 1.0
    // upwards it stays at 20%.
    gift.moneyOffered = std::min(opinion + 1.0f, 2.0f) * kParentMoneyShare * me.treasury;
    run.Offer(std::move(gift));
  }

  TradeTerms terms;
  // With w 37 and t8 3, a is 4, b is 7 and k is 2.
  terms.a = static_cast<int>(w % 11);
  terms.b = static_cast<int>((w + run.t8) % 11);
  terms.k = static_cast<int>(w % 5);
  terms.rhythm = w;
  terms.withParent = true;
  TradeProducts(run, *parent, terms);
  SellUnits(run, *parent, terms);

  // The gift and trades above have already run by now; only the wars are skipped.
  if (collapse) {
    run.Command(command_code::kAnnexInto, 0);
    return;
  }
  // Either figure at -0.9 or more is enough.
  if (run.activity > 1 && (opinion >= kLeastOpinionForWars || me.regard[p] >= kLeastOpinionForWars))
    FollowParentIntoWars(run, *parent);
}
