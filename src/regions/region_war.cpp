// War between regions: a declaration (command 177) and the end of a war. A declaration cancels every
// treaty and loan between the two, asks the defender for its answer, tells the other regions by their
// relations to the two, and moves ratings, opinion, tension and the spheres. Whether it was provoked
// (the defender caused an incident, or declared first without cause) decides who pays for it.
#include <cmath>

#include "platform/debug_trace.h"
#include "regions/relation_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"

using namespace relation_rules;

namespace {

constexpr int kWarEndedFanOut = 300;
constexpr int kWarNoticeEvent = 930;
constexpr int kTreatyBreakFanOut = 149;
constexpr uint8_t kTagParties = 1;
constexpr uint8_t kTagTreatyPartners = 4;
constexpr uint8_t kTagAllies = 5;

// The news code the fan-out of a declaration carries: why A went to war with B.
int WarReasonCode(const CRegion& a, int b) {
  // The first match wins, so the order ranks the reasons. If B declared on A without cause and
  // also stands in incidentSetA, the code is 54, not 53. An ally with no such mark gives 7, and a
  // region with no mark or treaty tested here falls through to 2.
  if (a.unprovokedWarSet.Has(b)) return 54;
  if (a.incidentSetA.Has(b)) return 53;
  if (a.incidentSetB.Has(b)) return 54;
  if (a.confirmed.treatySets[kAllianceSlot].Has(b)) return 7;
  if (a.confirmed.treatySets[kPeaceSlot].Has(b) || a.confirmed.treatySets[kTruceSlot].Has(b)) return 8;
  return 2;
}

void RaiseTagged(CWorld& world, CRegion& receiver, int subject, int id, int p1, int p2, uint8_t tag) {
  receiver.RaiseEvent(world, subject, id, nullptr, static_cast<uint32_t>(p1), static_cast<uint32_t>(p2), 0, 0, tag, false);
}

// The news of A's declaration on B for every other active region, by its ties to the two. A region
// told of it as a third party marks the declaration as announced (B's set 41272).
void AnnounceDeclaration(CWorld& world, CRegion& a, CRegion& b) {
  const int na = a.regionNumber;
  const int nb = b.regionNumber;
  // An entry in incidentSetB alone leaves this false. The news then goes out by the ties to B, as
  // for a declaration without an incident.
  const bool afterIncident = a.incidentSetA.Has(nb);
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* j = ActiveRegion(world, number);
    if (j == nullptr || number == na) continue;
    const RegionState& ties = j->confirmed;
    // Stays 0 for the defender's own notice and for a region without a matching tie. The calls
    // below assign it inside their argument list, so the code sent and the mark set at the end of
    // the loop agree.
    int announced = 0;
    if (afterIncident) {
      if (number == nb) {
        RaiseTagged(world, *j, na, 169, na, na, kTagParties);
      } else if (ties.treatySets[kMutualDefenceSlot].Has(na)) {
        // After an incident it is A's partners who are told, with A named first. In the other
        // branch it is B's partners, with B first. Mutual defence is tested before alliance, so a
        // region with both ties gets one notice.
        RaiseTagged(world, *j, na, announced = 52, na, nb, kTagTreatyPartners);
      } else if (ties.alliedSet.Has(na)) {
        RaiseTagged(world, *j, na, announced = 50, na, nb, kTagAllies);
      }
    } else if (number == nb) {
      RaiseTagged(world, *j, na, b.declarationMarkerSet.Has(na) ? 4 : 381, na, na, kTagParties);
    } else if (ties.treatySets[kMutualDefenceSlot].Has(nb)) {
      RaiseTagged(world, *j, na, announced = 6, nb, na, kTagTreatyPartners);
    } else if (ties.alliedSet.Has(nb) && !ties.alliedSet.Has(na)) {
      RaiseTagged(world, *j, na, announced = 3, nb, na, kTagAllies);
    } else if (ties.alliedSet.Has(nb)) {
      // Reached only by an ally of both sides, since the branch above took B's allies without a
      // tie to A. A tension of 0.9 toward B gives 990 and 0.5 gives 991.
      RaiseTagged(world, *j, na, announced = j->tension[nb] > 0.8f ? 990 : 991, nb, na, kTagAllies);
    }
    // WeighBlame reads this mark with the roles swapped when B declares in turn. It counts when
    // A's declaration was provoked. After an unprovoked one, B holds A in unprovokedWarSet and its
    // answer is weighed as provoked instead.
    if (announced != 0) b.announcedWarSet.Add(na);
  }
}

// A third region bound to both sides breaks with the side it likes less.
void SplitThirdRegions(CWorld& world, CRegion& a, CRegion& b) {
  const int na = a.regionNumber;
  const int nb = b.regionNumber;
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* j = ActiveRegion(world, number);
    // Regions with the human status are skipped, so no treaty of theirs is broken here on their
    // behalf.
    if (j == nullptr || number == na || number == nb || j->status == region_status::kActiveHuman) continue;
    const float towardB = j->opinion[nb] - j->tension[nb];
    const float towardA = j->opinion[na] - j->tension[na];
    // Each side scores opinion minus tension. With 0.5 - 0.2 = 0.3 toward B and 0.1 toward A, the
    // region drops A. Equal scores drop B, because the comparison is strict.
    CRegion& disliked = towardB > towardA ? a : b;
    const int nd = disliked.regionNumber;
    const RegionState& ties = j->confirmed;
    // Needs the same kind of tie to both sides: a region allied to one and bound to the other by
    // mutual defence alone keeps both. An ally of both loses every treaty and loan with the
    // disliked side, while the branch below breaks just the mutual defence slot. Each break is
    // made on both regions, each naming the other.
    if (ties.alliedSet.Has(na) && ties.alliedSet.Has(nb)) {
      j->CancelAllTreatiesWith(world, true, nd, true, 0);
      j->CancelLoansWith(world, true, nd);
      disliked.CancelAllTreatiesWith(world, true, number, true, 0);
      disliked.CancelLoansWith(world, true, number);
      j->RaiseEventForAll(world, kTreatyBreakFanOut, kTreatyBreakFanOut, kTreatyBreakFanOut, kTreatyBreakFanOut, nullptr,
                          kAllianceSlot, static_cast<uint32_t>(nd), 0, 0, 0);
    } else if (ties.treatySets[kMutualDefenceSlot].Has(na) && ties.treatySets[kMutualDefenceSlot].Has(nb)) {
      j->BreakTreatySlot(world, true, nd, kMutualDefenceSlot, true);
      disliked.BreakTreatySlot(world, true, number, kMutualDefenceSlot, true);
      j->RaiseEventForAll(world, kTreatyBreakFanOut, kTreatyBreakFanOut, kTreatyBreakFanOut, kTreatyBreakFanOut, nullptr,
                          kMutualDefenceSlot, static_cast<uint32_t>(nd), 0, 0, 0);
    }
  }
}

// Who pays for the war in standing and approval: the side that gave cause, or the aggressor.
void WeighBlame(CWorld& world, CRegion& a, CRegion& b, bool provoked) {
  const int na = a.regionNumber;
  const int nb = b.regionNumber;
  // A sphere of exactly 0 on either side counts as different sides and gives -0.5.
  const bool sameSide = (a.sphere < 0 && b.sphere < 0) || (a.sphere > 0 && b.sphere > 0);
  const float s = sameSide ? 0.5f : -0.5f;
  if (provoked) {
    const int id = a.incidentSetA.Has(nb) ? 51 : a.declarationMarkerSet.Has(nb) ? 4 : 381;
    RaiseTagged(world, a, na, id, nb, nb, kTagParties);
    // The calmer the relation was, the higher the price. B's tension of 0.4 toward A gives d =
    // -0.6: B takes the effects at -0.6 and A its own smaller set at +0.6. From a tension of 1
    // upward nobody pays.
    const float d = b.tension[na] - 1.0f;
    if (d < 0) {
      b.ApplyPoliticalEffects(world, d, 0.7f, 0.7f, 0.5f, 0, 0.4f, s);
      a.ApplyPoliticalEffects(world, -d, 0.4f, 0.3f, 0.1f, 0.2f, 0.2f, 0);
    }
  } else if (!a.announcedWarSet.Has(nb)) {
    const float d = a.tension[nb] - 1.0f;
    if (d < 0) {
      a.ApplyPoliticalEffects(world, d, 0.7f, 0.7f, 0.5f, 0, 0.4f, s);
      b.ApplyPoliticalEffects(world, -d, 0.4f, 0.3f, 0.1f, 0.2f, 0.2f, 0);
    }
  } else {
    // A answers a declaration of B's that was announced: little blame.
    const float d = (a.tension[nb] - 1.0f) * 0.1f;
    // At a tension of 0.4 this is -0.06 instead of -0.6, and B gains nothing in return.
    if (d < 0) a.ApplyPoliticalEffects(world, d, 0.7f, 0.7f, 0.5f, 0, 0.4f, s);
  }
}

// How the defender, its parent and every other region come to see the aggressor.
void TurnOpinionAgainst(CWorld& world, CRegion& a, CRegion& b) {
  const int na = a.regionNumber;
  const int nb = b.regionNumber;
  b.regard[na] -= b.civApproval;
  b.opinion[na] -= 1.0f;
  b.tension[na] += 1.0f;
  b.ShiftSphere(world, na, -1.0f, -b.civApproval);
  // parentRegion holds a region id, with 0 for none, and not a slot number. The loop below does
  // not leave the parent out, so an active parent allied to B takes both shifts.
  if (CRegion* parent = b.parentRegion != 0 ? world.FindRegionById(b.parentRegion) : nullptr) {
    parent->regard[na] -= 0.25f * b.civApproval;
    parent->opinion[na] -= 0.5f;
    parent->tension[na] += 0.75f;
    parent->ShiftSphere(world, na, -0.5f, -0.25f * b.civApproval);
  }
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* j = ActiveRegion(world, number);
    if (j == nullptr || number == na || number == nb) continue;
    // One branch at most applies to a region, so being at war with B outweighs an alliance with
    // it. Such a region warms to A: a tension of 1.0 falls to 0.7.
    if (j->confirmed.warSet.Has(nb)) {
      j->regard[na] += 0.2f;
      j->opinion[na] += 0.3f;
      j->tension[na] *= 0.7f;
      j->ShiftSphere(world, na, 0.2f, 0.1f);
    } else if (j->confirmed.alliedSet.Has(nb)) {
      j->regard[na] -= 0.1f;
      j->opinion[na] -= 0.3f;
      j->tension[na] += 0.5f;
      j->ShiftSphere(world, na, -0.1f, 0.05f);
    } else if (b.confirmed.sharingSet13.Has(number)) {
      j->regard[na] -= 0.02f;
      j->opinion[na] -= 0.1f;
      j->tension[na] += 0.3f;
    } else if (b.confirmed.sharingSet30.Has(number)) {
      j->regard[na] -= 0.02f;
      j->opinion[na] -= 0.1f;
      j->tension[na] += 0.2f;
    }
  }
}

// The defender's answer: its own declaration, posted by the one machine that acts for it.
void PostAnswer(CWorld& world, CRegion& b, int attacker) {
  if (!ActsForRegion(world, b.regionNumber, b)) return;
  auto answer = CGameCommand::Init(world, command_code::kDeclareWar, b.regionNumber);
  answer->rec.arg1 = attacker;
  CGameCommand::Post(world, std::move(answer), true);
}

}  // namespace

// Both passes enter the war in their copy of the state. The working pass then only cancels
// treaties and refreshes; ratings, news, third regions and the defender's answer belong to the
// confirmed pass.
void CRegion::DeclareWar(CWorld& world, bool confirmedPass, int other, bool mutual) {
  CRegion* b = other >= 1 && other <= world.HighestSlot() ? world.PlayerRegion(other) : nullptr;
  if (other == regionNumber || !IsActive(false) || !RegionIsActive(b, false)) {
    DebugTrace("War refused: region %d on region %d\n", regionNumber, other);
    return;
  }
  const bool alreadyAtWar = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) {
    // Leaves before the truce, marker and defcon are touched. A repeated declaration therefore
    // changes nothing and its consequences are not charged twice.
    if (state.warSet.Has(other)) return true;
    state.warSet.Add(other);
    state.truceSet.Remove(other);
    state.markerSet.Remove(other);
    // Raises a defcon of 0 or 1 to 2 and leaves a higher one as it is.
    if (state.defcon < 2) state.defcon = 2;
    return false;
  });
  if (alreadyAtWar) {
    FinishChange(confirmedPass);
    return;
  }
  if (!confirmedPass) {
    CancelAllTreatiesWith(world, false, other, false, 0);
    RequestFullRefresh(world);
    FinishChange(false);
    return;
  }

  CRegion& a = *this;
  const bool provoked = incidentSetA.Has(other) || incidentSetB.Has(other) || unprovokedWarSet.Has(other);
  if (a.IsNeutralToBlocs()) UpdateBlocReadiness(world, 2);
  // Taken before the treaties are cancelled, because codes 7 and 8 depend on the alliance, peace
  // and truce sets still holding B.
  const int reason = WarReasonCode(a, other);
  CancelAllTreatiesWith(world, true, other, provoked, 0);
  CancelLoansWith(world, true, other);

  // False when B declared first: this declaration is then itself the answer, and asking for
  // another would go back and forth.
  if (!b->confirmed.warSet.Has(regionNumber)) {
    // Must come before B's answer, which finds A in this set and so counts as provoked.
    if (!provoked) b->unprovokedWarSet.Add(regionNumber);
    if (mutual) {
      b->DeclareWar(world, true, regionNumber, false);
    } else {
      PostAnswer(world, *b, regionNumber);
    }
  }
  // The order matters. The news reads alliances that the split may cancel, and both the split and
  // the blame read opinion and tension before the last step moves them. Were B's tension of 0.4
  // raised by 1.0 first, d would be 0.4 and a provoked war would cost B nothing.
  AnnounceDeclaration(world, a, *b);
  SplitThirdRegions(world, a, *b);
  WeighBlame(world, a, *b, provoked);
  TurnOpinionAgainst(world, a, *b);

  RaiseEventForAll(world, reason, reason, reason, reason, nullptr, regionNumber, static_cast<uint32_t>(other), 0, 0, 0);
  if (TellsOfOthersRelations() && world.localRegion != nullptr)
    world.localRegion->RaiseEvent(world, regionNumber, kWarNoticeEvent, nullptr, static_cast<uint32_t>(other), 0, 0, 0,
                                  0, false);

  // Cleared last, since the reason code, the news and the blame all read these marks. A later war
  // needs a fresh cause to count as provoked.
  incidentSetA.Remove(other);
  incidentSetB.Remove(other);
  unprovokedWarSet.Remove(other);
  announcedWarSet.Remove(other);
  RequestFullRefresh(world);
  FinishChange(true);
}

// Ends the war on this region's side; the other region's own entry stays until its EndWar runs.
void CRegion::EndWar(CWorld& world, bool confirmedPass, int other, bool quiet) {
  if (!IsRegionIndex(other)) {
    DebugTrace("End of war refused: region %d\n", other);
    return;
  }
  const int32_t defcon = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) {
    state.warSet.Remove(other);
    // With the last war gone, a defcon of 5 drops to 3, while 2 stays 2. If another war goes on,
    // the result is -1, which skips the bloc update below.
    if (!state.warSet.Any() && state.defcon >= 4) state.defcon = 3;
    return state.warSet.Any() ? -1 : state.defcon;
  });
  if (confirmedPass && defcon >= 0 && IsNeutralToBlocs()) UpdateBlocReadiness(world, defcon);
  for (int slot : {kAllianceSlot, kSharingSlot30, kChildAllianceSlot})
    SetTreaty(world, confirmedPass, slot, false, other, true, !quiet, quiet);

  if (confirmedPass) {
    CRegion* otherRegion = world.PlayerRegion(other);
    // The first side to finish still finds itself in the other's war set and raises the news. The
    // second finds the entry gone, so the end is announced once.
    if (!quiet && (otherRegion == nullptr || otherRegion->confirmed.warSet.Has(regionNumber)))
      RaiseEventForAll(world, kWarEndedFanOut, kWarEndedFanOut, kWarEndedFanOut, kWarEndedFanOut, nullptr,
                       static_cast<uint32_t>(other), 0, 0, 0, 0);
    const int last = world.HighestSlot();
    for (int number = 1; number <= last; ++number) {
      CRegion* j = ActiveRegion(world, number);
      if (j == nullptr || number == regionNumber || number == other) continue;
      // Child regions leave the war with their parent, and here both sides' entries go at once.
      // The test for 0 matters because regions without a parent carry 0 and would otherwise match
      // a region whose id is 0.
      if (regionId != 0 && j->parentRegion == regionId) {
        j->confirmed.warSet.Remove(other);
        if (otherRegion != nullptr) otherRegion->confirmed.warSet.Remove(number);
      }
      if ((regionFlags & region_flags::kTruceOnPeace) != 0) SetTreaty(world, true, 15, true, number, true, false, true);
    }
  }
  if (!quiet) RequestFullRefresh(world);
  FinishChange(confirmedPass);
}
