// Relations, treaties and war: stand-ins until these appliers are built. They make the applier's own
// counter step, skip it where the full applier returns without one, and change nothing else (the
// full appliers also count the treaty and loan changes that they make on the way).
#include "regions/region.h"
#include "world/world.h"

// Full form: war on the other region. Nothing for itself, for a number that names no region of the
// game, or when either region is not active.
void CRegion::DeclareWar(CWorld& world, bool confirmed, int other, bool) {
  if (other == regionNumber || other < 1 || other > world.HighestSlot() || !IsActive(false)) return;
  if (!RegionIsActive(world.PlayerRegion(other), false)) return;
  FinishChange(confirmed);
}

// Full form: ends treaty slot `slot` with the other region; nothing, not even the counter step, when
// the selected copy does not hold it.
void CRegion::BreakTreatySlot(CWorld&, bool confirmed, int other, int slot, bool) {
  constexpr int kTreatySlots = 128;
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  if (slot < 0 || slot >= kTreatySlots || !State(confirmed).treatySets[slot].Has(other)) return;
  FinishChange(confirmed);
}

// Full form: clears every treaty slot held with the other region; the immediate pass raises the
// counter, the confirmed one makes the counter step.
void CRegion::CancelAllTreatiesWith(CWorld&, bool confirmed, int, bool, int) { FinishChange(confirmed); }

// Full form: only a region with a strategic force list strikes, and no region has one before units
// carry out orders.
void CRegion::StrikeOpposingBlocLeader(CWorld&, bool, bool) {}
