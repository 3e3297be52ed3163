// A region's change of political status: a new government with its opinion costs, leaving its bloc
// (every relation made anew), leaving its bloc leader, and the leader who takes office. Runs on the
// confirmed state on the simulation thread (elections, scheduled actions and the status
// transactions call it).
#include <algorithm>

#include "sim/election_term.h"
#include "sim/offer_withdrawal.h"
#include "sim/playing_region.h"
#include "world/hex_cell.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kElectedGovernment = 1;
constexpr int kGovernmentTypes = 8;
constexpr int kBlocLeftNews = 246;
constexpr int kStatusChangedNews = 757;
constexpr int kReturnSlot = 90;
constexpr int kSharedSlot = 84;
constexpr int kTruceSlot = 15;
constexpr float kStatusCost = 0.2f;
constexpr float kTensionOnLeaving = 0.1f;

// The region whose treaties are being reset for its change of status: the reset changes its status
// in turn, and must not start another reset of the same region.
thread_local const CRegion* resettingTreaties = nullptr;

// Every treaty between the region and `other` is cancelled and every offer withdrawn; the return
// and shared treaties they held are signed again, and a region that keeps a truce on peace signs
// one toward `other`.
void RemakeRelationsWith(CWorld& world, CRegion& region, CRegion& other, bool silent) {
  const int self = region.regionNumber;
  const int j = other.regionNumber;
  const auto held = [&](int slot) {
    return region.confirmed.treatySets[slot].Has(j) || other.confirmed.treatySets[slot].Has(self);
  };
  const bool heldReturn = held(kReturnSlot);
  const bool heldShared = held(kSharedSlot);
  region.dependencySet.Remove(j);
  other.dependencySet.Remove(self);
  region.opinion[j] = -region.opinion[j];
  other.opinion[self] = -other.opinion[self];
  other.tension[self] += kTensionOnLeaving;
  const int news = silent ? 0 : kBlocLeftNews;
  region.CancelAllTreatiesWith(world, true, j, silent, news);
  other.CancelAllTreatiesWith(world, true, self, silent, news);
  WithdrawOffersBetween(world, self, j);
  for (const auto& [slot, again] : {std::pair{kReturnSlot, heldReturn}, std::pair{kSharedSlot, heldShared}}) {
    if (!again) continue;
    region.SetTreaty(world, true, slot, true, j, true, true, silent);
    other.SetTreaty(world, true, slot, true, self, true, true, silent);
  }
  if ((region.regionFlags & region_flags::kTruceOnPeace) != 0)
    region.SetTreaty(world, true, kTruceSlot, true, j, true, true, silent);
}

// The opinion the world forms of the change: a government with little support costs standing, and a
// return to the elected government gains it.
void ApplyStatusOpinion(CWorld& world, CRegion& region, int government) {
  const float support = government < kGovernmentTypes ? region.governmentSupport[government] : 0.0f;
  if (government != kElectedGovernment) {
    const float d = std::max(1.0f - support, 0.0f) * kStatusCost;
    region.ApplyPoliticalEffects(world, -d, 1, 1, 1, 0, 1, -0.5f);
    region.ApplyPoliticalEffects(world, d * 0.5f, 0, 0, 0, 1, 0, 0);
    return;
  }
  const float d = std::min(support, 1.0f) * kStatusCost;
  region.ApplyPoliticalEffects(world, d, 1, 1, 1, 0, 1, 0);
  region.ApplyPoliticalEffects(world, -0.1f * d, 0, 0, 0, 1, 0, -0.5f);
}

// Leaving the bloc leader: the leader's hexes that the region held before come back to it (when
// `handOverHexes`), and the two regions' regard for each other falls away.
void LeaveBlocLeader(CWorld& world, CRegion& region, CRegion& leader, bool withOpinion, bool handOverHexes) {
  const int self = region.regionNumber;
  const int l = leader.regionNumber;
  if (handOverHexes) {
    const uint32_t count = world.map.CellCount();
    for (uint32_t cell = 0; cell < count; ++cell) {
      const HexCell& hex = *world.map.Cell(cell);
      if (hex.LoadOwner() == l && hex.secondRegion == self) SetHexOwner(world, cell, self, false);
    }
  }
  if (!withOpinion) return;
  region.tension[l] = 0.0f;
  region.opinion[l] *= 0.1f;
  region.regard[l] *= 0.1f;
  leader.opinion[self] = leader.opinion[self] * 0.1f - 0.3f;
  leader.regard[self] = leader.regard[self] * 0.1f - 0.2f;
  leader.tension[self] = 0.3f;
}

}  // namespace

void CRegion::ChangePoliticalStatus(CWorld& world, int government, int leader, bool withOpinion, bool leaveBloc,
                                    bool silent, bool leaveLeader, bool handOverHexes) {
  if (government <= 0) government = kElectedGovernment;
  if (!IsPlaying(*this) && resettingTreaties != this) {
    const CRegion* outer = resettingTreaties;
    resettingTreaties = this;
    ResetTreatiesOnStatusChange(world);
    resettingTreaties = outer;
  }
  CRegion* blocLeader = parentRegion != 0 ? world.FindRegionById(parentRegion) : nullptr;
  if (blocLeader == this) blocLeader = nullptr;
  const bool newLeader = leader != 0 && leader != leaderIndex;
  if (government == govType && !leaveBloc && (!leaveLeader || blocLeader == nullptr) && !newLeader) return;

  if (withOpinion) ApplyStatusOpinion(world, *this, government);

  const int last = world.HighestSlot();
  const auto forEachOther = [&](bool exceptLeader, auto&& visit) {
    for (int j = 1; j <= last; ++j) {
      CRegion* other = world.PlayerRegion(j);
      if (other == nullptr || other == this || !RegionIsActive(other, false)) continue;
      if (exceptLeader && other == blocLeader) continue;
      visit(*other);
    }
  };
  // Leaving both the bloc and the leader remakes each relation once.
  if (leaveBloc) {
    sphere = -sphere;
    forEachOther(!leaveLeader, [&](CRegion& other) { RemakeRelationsWith(world, *this, other, silent); });
  }
  if (leaveLeader && blocLeader != nullptr) {
    if (!leaveBloc) forEachOther(false, [&](CRegion& other) { RemakeRelationsWith(world, *this, other, silent); });
    LeaveBlocLeader(world, *this, *blocLeader, withOpinion, handOverHexes);
    parentRegion = 0;
  }

  if (leader > 0 && static_cast<size_t>(leader) < world.leaders.size()) {
    for (uint32_t& word : world.leaders[static_cast<size_t>(leader)].takenBy.words) word = 0xFFFFFFFFu;
    leaderIndex = static_cast<uint16_t>(leader);
  } else {
    // Chosen by the scores alone: every machine chooses the same leader.
    SelectLeader(world, false, nullptr);
  }

  working.pendingGovType = 0;
  confirmed.pendingGovType = 0;
  if (!silent)
    RaiseEventForAll(world, kStatusChangedNews, kStatusChangedNews, kStatusChangedNews, kStatusChangedNews, nullptr,
                     regionNumber, static_cast<uint32_t>(government), 0, 0, 0);
  govType = static_cast<uint8_t>(government);
  // A region that had no election date counts its term from today.
  electionDay = ElectionDayAfterTerm(electionDay != 0 ? electionDay : world.gameState.currentDay);
}
