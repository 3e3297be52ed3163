// Stand-ins for the treaty setter and the opinion change, until relations and treaties are built.
#include "regions/region.h"
#include "world/world.h"

// Full form: special slots, cascades, the world ripple and the political effects as well.
void CRegion::SetTreaty(CWorld& world, bool confirmedPass, int slot, bool set, int other, bool, bool, bool) {
  if (slot < 0 || slot >= 128 || other < 0 || other > 255) return;
  if (set && (!IsActive(false) || !RegionIsActive(world.PlayerRegion(other), false))) return;
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  RegionSet& treaty = State(confirmedPass).treatySets[slot];
  if (treaty.Has(other) == set) return;
  treaty.Assign(other, set);
  if (confirmedPass) working.treatySets[slot] = confirmed.treatySets[slot];
  FinishChange(confirmedPass);
}

// Full form: the spheres toward the bloc leaders move as well.
void CRegion::AddOpinion(CWorld&, int other, float delta) {
  if (other < 0 || other > 255) return;
  opinion[other] += delta;
  regard[other] += 0.6f * delta;
}

// Full form: moves standing, integrity, the others' opinion, approval, tension and sphere.
void CRegion::ApplyPoliticalEffects(CWorld&, float, float, float, float, float, float, float) {}
