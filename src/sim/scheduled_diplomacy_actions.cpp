// The scheduled actions between regions: war, alliances and treaties, deals, annexation, relation
// values, regime and political-status changes.
#include <cstdlib>

#include "regions/deal_proposal.h"
#include "regions/relation_rules.h"
#include "sim/offer_withdrawal.h"
#include "sim/scheduled_action_run.h"
#include "world/region.h"
#include "world/region_ai_fields.h"
#include "world/scheduled_action.h"
#include "world/world.h"

namespace {

namespace code = scheduled_action_code;

// The news events of the deals the scheduled actions make: an offer of terms, units handed over.
constexpr int kDealNewsEvent = 400;
constexpr int kUnitsDealNewsEvent = 189;
constexpr int kJoinMode = 2;

// A scheduled war puts both regions at war on the same tick on every machine: the defender's answer
// is given at once instead of by a command of the machine that runs it.
void DeclareScheduledWar(ScheduledActionRun& run, CRegion& other) {
  const int slot = other.regionNumber;
  InBothCopies([&](bool confirmed) { run.acting.DeclareWar(run.world, confirmed, slot, true); });
  AiFlags(run.acting).fetch_or(region_ai_flags::kSmallAttack);
  AiAttackTarget(run.acting).store(static_cast<uint8_t>(slot));
}

// The terms of a scheduled deal (codes 6 and 7): the treaty item of the event id (set when positive,
// cleared when negative), money each way in D instalments, carried out at once when C is set,
// otherwise offered.
DealProposal DealTerms(const ScheduledActionRun& run, int partner) {
  const ScheduledAction& a = run.action;
  DealProposal deal;
  deal.partner = partner;
  deal.newsEvent = kDealNewsEvent;
  deal.newsParameters = run.news;
  deal.offeredTreaty = std::abs(a.eventId);
  deal.offeredTreatySet = a.eventId > 0;
  deal.moneyOffered = a.values[0];
  deal.moneyAsked = a.values[1];
  deal.instalments = a.arguments[3];
  return deal;
}

void RunDeal(ScheduledActionRun& run, CRegion& other) {
  DealProposal deal = DealTerms(run, other.regionNumber);
  const ScheduledAction& a = run.action;
  if (a.arguments[0] != 0) {
    deal.unitIds.push_back(static_cast<uint32_t>(a.arguments[0]));
    deal.unitValues.push_back(a.arguments[1]);
  }
  ProposeOrExecuteDeal(run.world, run.acting, deal, a.arguments[2] != 0);
}

void RunDealBetween(ScheduledActionRun& run) {
  CRegion* from = run.world.FindRegionById(static_cast<uint32_t>(run.action.arguments[0]));
  CRegion* to = run.world.FindRegionById(static_cast<uint32_t>(run.action.arguments[1]));
  if (from == nullptr || to == nullptr) return;
  ProposeOrExecuteDeal(run.world, *from, DealTerms(run, to->regionNumber), run.action.arguments[2] != 0);
}

// Sets (value) or shifts (no value) each relation value of `from` toward `to` whose switch is given.
void ChangeRelations(const ScheduledAction& a, CRegion& from, int to) {
  float* relations[] = {&from.opinion[to], &from.regard[to], &from.tension[to]};
  for (size_t i = 0; i < std::size(relations); ++i) {
    if (a.arguments[i] != 0)
      *relations[i] = a.values[i];
    else
      *relations[i] += a.values[i];
  }
}

// A new regime: the treaties between the two end both ways, their offers are withdrawn and the
// working copies start again from the confirmed ones.
void ChangeRegime(ScheduledActionRun& run, CRegion& other) {
  run.acting.CancelAllTreatiesWith(run.world, true, other.regionNumber, false, 0);
  other.CancelAllTreatiesWith(run.world, true, run.acting.regionNumber, false, 0);
  WithdrawOffersBetween(run.world, run.acting.regionNumber, other.regionNumber);
  for (CRegion* region : {&run.acting, &other}) {
    std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
    region->working = region->confirmed;
  }
}

// Political-status changes name their government type and leader; the rest of the change (opinion,
// leaving the bloc and its leader, the hand-over of hexes) is the change's own default.
void ChangeStatus(ScheduledActionRun& run, int government, int leader, bool leaveBloc) {
  run.acting.ChangePoliticalStatus(run.world, government, leader, 1, leaveBloc ? 1 : 0, 1, leaveBloc ? 1 : 0, 0);
}

}  // namespace

bool RunDiplomacyAction(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  CRegion* other = run.NamedOther();
  const int otherSlot = run.OtherSlot();
  switch (a.actionCode) {
    case code::kWar:
      if (other != nullptr) DeclareScheduledWar(run, *other);
      return true;
    case code::kBreakAlliance:
      if (other != nullptr) {
        InBothCopies([&](bool confirmed) {
          run.acting.BreakTreatySlot(run.world, confirmed, otherSlot, relation_rules::kAllianceSlot, true);
          other->BreakTreatySlot(run.world, confirmed, run.acting.regionNumber, relation_rules::kAllianceSlot, true);
        });
      }
      return true;
    case code::kAlliance:
      if (other != nullptr) {
        InBothCopies([&](bool confirmed) {
          run.acting.SetTreatyFromScheduledAction(run.world, confirmed, otherSlot, false);
          other->SetTreatyFromScheduledAction(run.world, confirmed, run.acting.regionNumber, false);
        });
      }
      return true;
    case code::kTreaty:
      if (other != nullptr) {
        const bool set = a.arguments[0] != 0;
        const bool cascade = a.arguments[1] != 0;
        InBothCopies([&](bool confirmed) {
          run.acting.SetTreaty(run.world, confirmed, a.eventId, set, otherSlot, cascade, true, false);
          if (a.arguments[2] == 0)
            other->SetTreaty(run.world, confirmed, a.eventId, set, run.acting.regionNumber, cascade, true, false);
        });
      }
      return true;
    case code::kDeal:
      if (other != nullptr) RunDeal(run, *other);
      return true;
    case code::kDealBetween:
      RunDealBetween(run);
      return true;
    case code::kAnnex:
      if (other == nullptr) return true;
      InBothCopies([&](bool confirmed) {
        if (a.arguments[0] == kJoinMode)
          run.acting.JoinRegion(run.world, confirmed, otherSlot);
        else
          run.acting.AnnexInto(run.world, confirmed, otherSlot, a.arguments[1], a.arguments[2], false);
      });
      return true;
    case code::kRelations:
      if (other != nullptr) {
        ChangeRelations(a, run.acting, otherSlot);
        if (a.arguments[3] != 0) ChangeRelations(a, *other, run.acting.regionNumber);
      }
      return true;
    case code::kRegimeChange:
      if (other != nullptr) ChangeRegime(run, *other);
      return true;
    case code::kStatusTowardBlocLeader:
      ChangeStatus(run, a.arguments[0], a.arguments[1], false);
      return true;
    case code::kStatusJoiningOther:
      ChangeStatus(run, 4, a.arguments[0], true);
      if (run.other != nullptr) run.acting.sphere += run.other->sphere;
      return true;
    case code::kStatusWithAlignment:
      ChangeStatus(run, a.arguments[1], a.arguments[0], false);
      if (run.other != nullptr) run.acting.sphere += run.other->sphere + a.values[0];
      return true;
    default:
      return false;
  }
}
