// Treaties between regions: a treaty slot is one region set per region (bit r = this region holds the
// treaty with region r), so a treaty both parties hold takes two calls. Setting or clearing a slot
// carries its own consequences (alliance, truce, peace, sharing, events), the slots whose parent it is
// and, once confirmed, a ripple through every other region's view of the two parties.
#include <algorithm>
#include <cmath>

#include "platform/debug_trace.h"
#include "regions/relation_rules.h"

using namespace relation_rules;

namespace {

constexpr int kAllianceEvent = 301;
constexpr int kAllianceNoticeEvent = 929;
constexpr int kBreakEvent = 275;
constexpr int kMutualBreakEvent = 276;
constexpr int kTreatyBreakFanOut = 149;
constexpr int kCancelAllNoParentEvent = 246;
constexpr int kCancelAllFanOut = 248;

// The other region's sharing set that a sharing slot fills, or null for another slot.
RegionSet* SharingSetOf(RegionState& state, int slot) {
  switch (slot) {
    case 13: return &state.sharingSet13;
    case 14: return &state.sharingSet14;
    case 15: return &state.sharingSet15;
    case kSharingSlot30: return &state.sharingSet30;
    default: return nullptr;
  }
}

// The event a slot raises for the region itself when it is set or cleared (0 = none).
int SlotEvent(int slot) {
  switch (slot) {
    case 18: return 218;
    case 21: return 212;
    case 24: return 210;
    default: return 0;
  }
}

// Every other active region sees the two parties move by the treaty's weight: its opinion, regard and
// tension toward each party are drawn toward its value toward the other party (values of 1 and above
// stay).
void RippleThroughWorld(CWorld& world, const CRegion& a, int b, int slot, bool set) {
  // A negative weight counts as 0, which keeps the square root valid. A weight of 4 gives a root
  // of 2, so e is 0.01 when the treaty is set and -0.01 when it is cleared.
  const float root = std::sqrt(std::max(TreatyWeight(world, slot), 0.0f));
  float e = root * (set ? 0.005f : -0.005f);
  const CRegion* other = world.PlayerRegion(b);
  // A human party on either side makes the ripple stronger the lower OptionA is: a value of 1
  // gives a factor of 1.3, a value of 2 leaves e as it was.
  if (a.status == region_status::kActiveHuman || (other != nullptr && other->status == region_status::kActiveHuman))
    e *= 1.0f + 0.3f * (2.0f - OptionA(world));
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* j = ActiveRegion(world, number);
    if (j == nullptr || number == a.regionNumber || number == b) continue;
    // Both directions are handled in turn, and the second one reads the value the first has just
    // written.
    for (const auto& [x, y] : {std::pair{static_cast<int>(a.regionNumber), b}, std::pair{b, static_cast<int>(a.regionNumber)}}) {
      for (float* values : {j->opinion, j->regard, j->tension}) {
        const float v = values[x];
        // The step shrinks as v nears 1 and is taken in full when v is negative. With v = 0.5, 0.8
        // toward the other party and e = 0.01, the result is 0.5 + 0.8 * 0.01 * 0.5 = 0.504.
        if (v < 1.0f) values[x] = Finite(v + values[y] * e * (1.0f - std::max(v, 0.0f)));
      }
    }
  }
}

}  // namespace

// Changes this region's side only. The bit is stored first, then come the slot's own consequences,
// the defcon check, the dependent slots and last the ripple. Political effects and the ripple need
// the confirmed pass and `effects`; `quiet` holds back news and the refresh request but not those
// effects.
void CRegion::SetTreaty(CWorld& world, bool confirmedPass, int slot, bool set, int other, bool cascade, bool effects,
                        bool quiet) {
  if (!IsTreatySlot(slot) || !IsRegionIndex(other)) {
    DebugTrace("Treaty refused: slot %d with region %d\n", slot, other);
    return;
  }
  CRegion* otherRegion = world.PlayerRegion(other);
  // Only setting needs both regions active. Clearing must work without that, so that treaties with
  // a region that has dropped out can still be removed.
  if (set && (!IsActive(false) || !RegionIsActive(otherRegion, false))) return;
  const bool changed = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) {
    // A slot already in the wanted state ends the call here. This keeps consequences from being
    // applied twice and also stops the recursion over dependent slots, even if parents formed a
    // loop.
    if (state.treatySets[slot].Has(other) == set) return false;
    state.treatySets[slot].Assign(other, set);
    return true;
  });
  if (!changed) return;
  if (confirmedPass) CopyToWorking(*this, [slot](RegionState& w, const RegionState& c) { w.treatySets[slot] = c.treatySets[slot]; });
  const bool withEffects = confirmedPass && effects && otherRegion != nullptr;

  if (slot == kAllianceSlot) {
    // An alliance is made by two calls, one per party. The first finds this region missing from
    // the other's alliedSet and announces it; the second finds the bit the first call stored and
    // stays silent.
    if (confirmedPass && set && !quiet && otherRegion != nullptr && !otherRegion->confirmed.alliedSet.Has(regionNumber)) {
      if (TellsOfOthersRelations() && world.localRegion != nullptr)
        world.localRegion->RaiseEvent(world, regionNumber, kAllianceNoticeEvent, nullptr, other, 0, 0, 0, 0, false);
      // "%s and %s have formed an alliance": the news names both regions.
      RaiseEventForAll(world, kAllianceEvent, kAllianceEvent, kAllianceEvent, kAllianceEvent, nullptr, regionNumber,
                       other, 0, 0, 0);
    }
    // The regions whose parent this region is follow it into (and out of) the alliance.
    if (confirmedPass && regionId != 0) {
      const int last = world.HighestSlot();
      for (int number = 1; number <= last; ++number) {
        CRegion* child = ActiveRegion(world, number);
        // A parentRegion of 0 means no parent, which is why a region with id 0 skips this loop: it
        // would otherwise match every region without a parent.
        if (child == nullptr || number == regionNumber || number == other || child->parentRegion != regionId) continue;
        for (int childSlot : {kChildAllianceSlot, kSharingSlot30, kMutualDefenceSlot}) {
          // Both copies of the child are changed, with effects off, so the children's treaties
          // bring neither political effects nor a ripple of their own.
          child->SetTreaty(world, false, childSlot, set, other, true, false, false);
          child->SetTreaty(world, true, childSlot, set, other, true, false, false);
        }
        if (set) child->confirmed.warSet.Remove(other);
      }
    }
    WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) {
      state.alliedSet.Assign(other, set);
      // Allies cannot stay at war, so joining removes the war bit. Leaving the alliance does not
      // bring the war back, unlike the end of a truce.
      if (set) state.warSet.Remove(other);
    });
    if (withEffects) {
      // The change goes to the other region's tension toward this one. This region's own tension
      // moves when the other party makes its matching call.
      otherRegion->AddTension(world, regionNumber, set ? -1.2f : 0.4f);
      ApplyPoliticalEffects(world, set ? 0.05f : -0.3f, 1.0f, 0, 0, 0, 0, 0);
    }
    if (confirmedPass) CopyToWorking(*this, [](RegionState& w, const RegionState& c) {
      w.alliedSet = c.alliedSet;
      w.warSet = c.warSet;
    });
  } else if (slot == kTruceSlot) {
    const bool allied = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) {
      state.truceSet.Assign(other, set);
      const bool isAllied = state.alliedSet.Has(other);
      // Without an alliance, the end of a truce puts the other region back into the war set. An
      // alliance outlasts the truce and prevents that.
      if (!set && !isAllied) state.warSet.Add(other);
      return isAllied;
    });
    // Between allies there is no war left to end, as the alliance branch has already removed the
    // war bit.
    if (set && !allied) EndWar(world, confirmedPass, other, quiet);
    if (withEffects) {
      otherRegion->AddTension(world, regionNumber, set ? -0.7f : 0.6f);
      ApplyPoliticalEffects(world, set ? 0.05f : -0.3f, 1.0f, 0, 0.1f, 0.1f, 0, 0);
    }
    if (confirmedPass) CopyToWorking(*this, [](RegionState& w, const RegionState& c) { w.truceSet = c.truceSet; });
  } else if (slot == kPeaceSlot) {
    // Peace keeps no set of its own besides the treaty slot: setting it ends the war, and clearing
    // it does not start one.
    const bool allied = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) { return state.alliedSet.Has(other); });
    if (set && !allied) EndWar(world, confirmedPass, other, quiet);
    if (withEffects) {
      otherRegion->AddTension(world, regionNumber, set ? -0.9f : 0.6f);
      ApplyPoliticalEffects(world, set ? 0.05f : -0.3f, 1.0f, 0, 0, 0, 0, 0);
    }
    if (confirmedPass) CopyToWorking(*this, [](RegionState& w, const RegionState& c) { w.warSet = c.warSet; });
  } else if (RegionSet* sharing = otherRegion != nullptr ? SharingSetOf(otherRegion->confirmed, slot) : nullptr) {
    // Sharing weighs far less than the other treaties: tension moves by -0.01 or 0.05, against
    // -0.7 or 0.6 for a truce.
    if (withEffects) {
      otherRegion->AddTension(world, regionNumber, set ? -0.01f : 0.05f);
      ApplyPoliticalEffects(world, set ? 0.05f : -0.3f, 0.1f, 0, 0, 0, 0, 0);
    }
    // Sharing sets are the other region's, written in its confirmed copy only.
    if (confirmedPass) sharing->AssignShared(regionNumber, set);
  } else if (const int event = SlotEvent(slot); event != 0 && confirmedPass && !quiet) {
    RaiseEvent(world, regionNumber, event, nullptr, 0, 0, 0, 0, 0, false);
  }

  // Checked after every slot change, since several branches can end the last war. With no war
  // left, a defcon of 4 or more falls to 3, so 5 becomes 3 while 2 stays 2.
  const int32_t defcon = WithSelectedCopy(*this, confirmedPass, [](RegionState& state) {
    if (!state.warSet.Any() && state.defcon >= 4) state.defcon = 3;
    return state.defcon;
  });
  if (confirmedPass && !confirmed.warSet.Any()) {
    CopyToWorking(*this, [](RegionState& w, const RegionState& c) { w.defcon = c.defcon; });
    if (IsNeutralToBlocs()) UpdateBlocReadiness(world, defcon);
  }

  // Slot 0 is no parent: rows without one hold 0 there.
  if (cascade && slot != 0) {
    // Each dependent row runs through the full method in the same pass, so rows below it follow
    // too. Every row that really changes brings its own consequences and, if enabled, its own
    // ripple, before the ripple of this slot.
    for (int row = 1; row < kTreatySlotCount; ++row)
      if (TreatyParent(world, row) == slot) SetTreaty(world, confirmedPass, row, set, other, true, effects, quiet);
  }

  // The working pass ends here; the ripple through other regions belongs to the confirmed pass
  // alone.
  if (!confirmedPass) {
    FinishChange(false);
    if (!quiet) RequestFullRefresh(world);
    return;
  }
  // The ripple depends on the session's setup flag and on `effects`, not on `quiet`.
  if (effects && (world.sessionSettings.setupFlags & session_setup::kThirdPartyRel) != 0)
    RippleThroughWorld(world, *this, other, slot, set);
  FinishChange(true);
  if (!quiet) RequestFullRefresh(world);
}

// Sets this region's side of the alliance only; a quiet call also drops the political effects. The
// refresh and FinishChange below run even when SetTreaty returned early because nothing changed.
void CRegion::SetTreatyFromScheduledAction(CWorld& world, bool confirmedPass, int other, bool quiet) {
  SetTreaty(world, confirmedPass, kAllianceSlot, true, other, true, !quiet, quiet);
  if (!quiet) RequestFullRefresh(world);
  FinishChange(confirmedPass);
}

// Clears only the treaties this region holds toward the other. To end both sides, the other region
// needs a call as well, as ResetTreatiesOnStatusChange does.
void CRegion::CancelAllTreatiesWith(CWorld& world, bool confirmedPass, int other, bool quiet, int eventId) {
  bool cleared = false;
  for (int slot = 0; slot < kTreatySlotCount; ++slot) {
    // Read afresh: clearing a slot also clears the slots whose parent it is.
    const bool holds = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) { return state.treatySets[slot].Has(other); });
    if (!holds) continue;
    // The cost is charged per slot still held when the loop reaches it. A slot already cleared
    // along with its parent adds no charge here. A weight of 0.6 passes 0.6, 0.6 and 0.3.
    if (confirmedPass && !quiet) {
      const float w = TreatyWeight(world, slot);
      ApplyPoliticalEffects(world, -0.2f, w, w, 0, 0, 0.5f * w, -0.5f);
    }
    // `quiet` turns off the effects here, but SetTreaty itself is told not to be quiet, so slot
    // events and refresh requests still happen.
    SetTreaty(world, confirmedPass, slot, false, other, true, !quiet, false);
    cleared = true;
  }
  if (!confirmedPass) {
    FinishChange(false);
    return;
  }
  if (CRegion* otherRegion = ActiveRegion(world, other)) {
    // This event is raised even when no treaty was cleared. Setting eventId to 0 then keeps the
    // general notice below from following it. If the other region has a parent, the same id is
    // treated as an ordinary one.
    if (otherRegion->parentRegion == 0 && eventId == kCancelAllNoParentEvent) {
      otherRegion->RaiseEvent(world, other, kCancelAllNoParentEvent, nullptr, regionNumber, 0, 0, 0, 0, false);
      eventId = 0;
    }
    // The notice and the news go out only for a quiet cancellation that cleared something, and an
    // eventId of 0 suppresses both.
    if (cleared && quiet && eventId != 0) {
      otherRegion->RaiseEvent(world, regionNumber, eventId, nullptr, regionNumber, 0, 0, 0, 0, false);
      RaiseEventForAll(world, kCancelAllFanOut, kCancelAllFanOut, kCancelAllFanOut, kCancelAllFanOut, nullptr,
                       regionNumber, other, 0, 0, 0);
    }
  }
  FinishChange(true);
}

void CRegion::BreakTreatySlot(CWorld& world, bool confirmedPass, int other, int slot, bool mutualBreak) {
  if (!IsTreatySlot(slot)) {
    DebugTrace("Treaty break refused: slot %d\n", slot);
    return;
  }
  const bool holds = WithSelectedCopy(*this, confirmedPass, [&](RegionState& state) { return state.treatySets[slot].Has(other); });
  // Leaving here keeps the other region from being told of the break of a treaty this region does
  // not hold.
  if (!holds) return;
  if (confirmedPass) {
    if (CRegion* otherRegion = ActiveRegion(world, other)) {
      otherRegion->RaiseEvent(world, other, mutualBreak ? kMutualBreakEvent : kBreakEvent, nullptr, regionNumber,
                              static_cast<uint32_t>(slot), 0, 0, 1, false);
      RaiseEventForAll(world, kTreatyBreakFanOut, kTreatyBreakFanOut, kTreatyBreakFanOut, kTreatyBreakFanOut, nullptr,
                       static_cast<uint32_t>(slot), other, 0, 0, 0);
      // A one-sided break costs this region and slightly favours the other. A mutual break skips
      // both, though SetTreaty below still applies the ordinary effects of clearing the slot.
      if (!mutualBreak) {
        const float w = TreatyWeight(world, slot);
        ApplyPoliticalEffects(world, -0.3f, w, w, 0, 0, 0.5f * w, -0.5f);
        otherRegion->ApplyPoliticalEffects(world, 0.05f, w, w, 0.5f * w, 0, 0.1f * w, 0);
      }
    }
  }
  SetTreaty(world, confirmedPass, slot, false, other, true, true, false);
  FinishChange(confirmedPass);
}

// Counts each side separately in the confirmed state, so a treaty held by both parties counts
// twice: three mutual slots and one held by a single side give 7. If the other region is not
// found, only this region's side is counted.
int CRegion::CountTreatiesWith(const CWorld& world, int other) const {
  const CRegion* otherRegion = IsRegionIndex(other) ? world.playerSlots[static_cast<size_t>(other)] : nullptr;
  int count = 0;
  for (int slot = 0; slot < kTreatySlotCount; ++slot) {
    if (confirmed.treatySets[slot].Has(other)) ++count;
    if (otherRegion != nullptr && otherRegion->confirmed.treatySets[slot].Has(regionNumber)) ++count;
  }
  return count;
}
