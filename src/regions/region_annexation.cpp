// Annexation: a region ends by joining another. Mode 0 hands its hexes over as a conquest does; any
// other mode (the timed victory's, and a region joining another of its own will) also hands over its
// money, reserves and stocks and may share what it knew.
#include <mutex>
#include <string>

#include "platform/debug_trace.h"
#include "world/announcement.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kAnnexedFanOutEvent = 358;
constexpr int kAllyAnnexedEvent = 996;
constexpr int kEnemyAnnexedEvent = 995;
constexpr int kOtherAnnexedEvent = 997;
constexpr int kAnnexWinOutcome = 2;
constexpr int kAnnexLossOutcome = 96;
constexpr uint8_t kHandedOverCoverage = 2;
constexpr int kPeacefulMode = 1;

// Moves a quantity from one field to another, leaving 0 behind.
void MoveAll(float& from, float& to) {
  to += from;
  from = 0.0f;
}

bool GameHasEnded(const CWorld& world) { return world.gameState.outcome != 0; }

}  // namespace

void CRegion::AnnexInto(CWorld& world, bool confirmed, int target, int mode, int ownerArgument, bool shareKnowledge) {
  const bool defeatOnly = target == 0 && mode == 0;
  CRegion* into = defeatOnly ? nullptr : world.PlayerRegion(target);
  if (!defeatOnly && (target == regionNumber || !RegionIsActive(into, false))) {
    // Refused: into itself or into a region that does not take part. The confirmed pass puts back
    // what the immediate pass showed; the executor balances the counter.
    if (confirmed) {
      std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
      working.capitalX = this->confirmed.capitalX;
      working.capitalY = this->confirmed.capitalY;
      working.annexationTarget = this->confirmed.annexationTarget;
    }
    if (confirmed)
      DebugTrace("VT: annexation of region %d into %d refused: not an active other region\n", regionNumber, target);
    return;
  }
  if (!confirmed) {
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    working.capitalX = working.capitalY = 0;
    working.annexationTarget = static_cast<uint8_t>(target);
    FinishChange(false);
    return;
  }
  if (defeatOnly) {
    CheckElimination(world, 1, kAnnexWinOutcome, kAnnexLossOutcome);
    return;
  }

  {
    // Confirmed copies change on the simulation thread only, which also makes every copy of them
    // into a working copy: they need no lock.
    RegionState& mine = this->confirmed;
    RegionState& theirs = into->confirmed;
    mine.warSet.Remove(target);
    theirs.warSet.Remove(regionNumber);
    mine.alliedSet.Add(target);
    theirs.alliedSet.Add(regionNumber);
    for (RegionSet RegionState::*sharing :
         {&RegionState::sharingSet13, &RegionState::sharingSet14, &RegionState::sharingSet15}) {
      (mine.*sharing).Add(target);
      (theirs.*sharing).Add(regionNumber);
    }
    mine.markerSet.Remove(target);
  }

  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    HexCell* hex = world.map.Cell(cell);
    if (hex->LoadOwner() != regionNumber) continue;
    if (mode == 0) {
      SetHexOwner(world, cell, target, true);
      hex->StoreCoverage(kHandedOverCoverage);
    } else {
      SetHexOwner(world, cell, target, ownerArgument != 0);
    }
  }

  this->confirmed.capitalX = this->confirmed.capitalY = 0;
  this->confirmed.annexationTarget = static_cast<uint8_t>(target);
  StoreStatus(region_status::kEliminated);

  if (mode == 0) {
    UpdateSchedulesAfterChange(world, 0);
    RaiseEventForAll(world, kAnnexedFanOutEvent, kAnnexedFanOutEvent, kAnnexedFanOutEvent, kAnnexedFanOutEvent, nullptr,
                     regionNumber, regionNumber, 0, 0, 0);
    // Read from the local region's confirmed copy: the working copy differs from machine to
    // machine.
    if (CRegion* local = world.localRegion; local != nullptr) {
      const int relation = local->GetRelationClass(true, regionNumber);
      const int id = relation == relation_class::kAllied  ? kAllyAnnexedEvent
                     : relation == relation_class::kAtWar ? kEnemyAnnexedEvent
                                                          : kOtherAnnexedEvent;
      local->RaiseEvent(world, regionNumber, id, nullptr, regionNumber, 0, 0, 0, 0, false);
    }
    AnnounceToEveryPlayer(world, 0, 0, std::to_string(regionNumber) + " " + GetDisplayName(world) + " has been annexed");
  } else {
    MoveAll(treasury, into->treasury);
    MoveAll(popMinReserve, into->popMinReserve);
    for (int product = 0; product < kProductCount; ++product)
      MoveAll(productRows[product].word[product_row::kStock], into->productRows[product].word[product_row::kStock]);
    if (shareKnowledge) {
      into->worldAvailMask |= worldAvailMask;
      for (UnitType& type : world.unitTypes)
        if (type.regionSet.Has(regionNumber)) type.regionSet.Add(target);
      for (TechRecord& tech : world.techs)
        if (tech.knownBy.Has(regionNumber)) tech.knownBy.Add(target);
    }
    UpdateSchedulesAfterChange(world, 1);
  }
  if (!GameHasEnded(world)) ApplyDefeatTerms(world, kAnnexWinOutcome, kAnnexLossOutcome);
  FinishChange(true);
}

// A region joining another ends as a peaceful annexation: its treaties and loans with every region
// end first (the reset of a region that leaves play, made while it still takes part), then its land
// goes to the region it joins with itself kept as the land's origin (so that the land can be given
// back), its money, reserves, stocks and knowledge go too, and every unit of it goes to that region
// wherever it stands (a unit in the field to the new owner's nearest base, as in every change of
// owner). It is out of play (status 5) afterwards, and the defeat terms decide whether that ends the
// game.
void CRegion::JoinRegion(CWorld& world, bool confirmed, int target) {
  const CRegion* into = world.PlayerRegion(target);
  if (confirmed && target != regionNumber && IsActive(false) && RegionIsActive(into, false))
    ResetTreatiesOnStatusChange(world);
  AnnexInto(world, confirmed, target, kPeacefulMode, 0, true);
}
