/*
 * Decides whether units of one region count as enemies of another, from confirmed relations, the
 * holders of the two hexes and the regions controlling those holders. The war tests gather the
 * acting side with SideOf and compare it with the other region. OwnerContact asks the war test
 * first and guarded ground second; its verdict depends on owner and hexes alone, and TrespassesOn
 * settles guarded ground unit by unit. IsContactEnemy joins the two for one unit, while
 * HexContactEnemies keeps the verdicts by owner for a whole stack.
 */
#include "units/contact_rules.h"

#include "units/unit_stay_rules.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr uint32_t kGuardsTerritory = 0x8;          // sharing flag: units without passage are enemies
constexpr uint32_t kExemptFromTrespass = 0x400000;  // unit flag
constexpr uint32_t kPartner = relation_mask::kAllied | relation_mask::kTreatySlot10;

// Reads the relation from the record of `x` only, so the order of the arguments matters wherever
// two records differ. Callers pass 0 for an absent holder and get false.
bool AtWar(CWorld& world, int x, int y) {
  if (x == 0 || y == 0) return false;
  const CRegion* region = world.PlayerRegion(x);
  return region != nullptr && region->HasRelation(true, y, relation_mask::kAtWar);
}

bool IsPartner(const CRegion& region, int other) { return region.HasRelation(true, other, kPartner); }

int RawOwner(CWorld& world, uint32_t hex) {
  const HexCell* cell = world.map.CellAt(hex);
  return cell != nullptr ? cell->LoadOwner() : 0;
}

// The number of the region that controls `region`, 0 when none (or its id names no region).
int ParentOf(CWorld& world, int region) {
  const CRegion* record = region != 0 ? world.PlayerRegion(region) : nullptr;
  if (record == nullptr || record->parentRegion == 0) return 0;
  // parentRegion holds an id, while relations and PlayerRegion work with region numbers, so it has
  // to be translated.
  const CRegion* parent = world.FindRegionById(record->parentRegion);
  return parent != nullptr ? parent->regionNumber : 0;
}

// The acting region's side of its hex: the holder (or the holder's controlling region) when that is
// a partner of `a` other than `a` itself, and the raw holder beside it.
struct ActorSide {
  int holder = 0;  // cA
  int raw = 0;     // rA
};

ActorSide SideOf(CWorld& world, const CRegion& a, uint32_t hexA) {
  const int raw = RawOwner(world, hexA);
  const int parent = ParentOf(world, raw);
  int holder = parent != 0 ? parent : raw;
  // The controlling region stands in for the raw holder before the partner check. With a = 3 and
  // the hex held by 5 under 7, a partner of 3, the side is {7, 5}; if 5 is under 3 itself, it is
  // {0, 0}.
  if (holder == a.regionNumber || (holder != 0 && !IsPartner(a, holder))) holder = 0;
  return {holder, holder != 0 ? raw : 0};
}

bool SideAtWarWith(CWorld& world, int a, const ActorSide& side, int s) {
  return AtWar(world, a, s) || AtWar(world, side.holder, s) ||
         (side.raw != 0 && side.raw != side.holder && AtWar(world, side.raw, s));
}

using Verdict = HexContactEnemies::Verdict;

// The part of the contact test that the candidate's owner and hex decide alone.
Verdict OwnerContact(CWorld& world, int a, int b, uint32_t hexA, uint32_t hexB) {
  // War comes first, so the exemption flag and passage rules, which matter only on guarded ground,
  // cannot shield a unit from it.
  if (IsWarEnemy(world, a, b, hexA, hexB)) return Verdict::kEnemy;
  if (b == 0 || b == a) return Verdict::kNotEnemy;
  const CRegion* actor = world.PlayerRegion(a);
  if (actor == nullptr || actor->HasRelation(true, b, relation_mask::kAllied)) return Verdict::kNotEnemy;
  // Guarded ground: the candidate's hex held by `a` or a partner of it.
  if ((actor->confirmed.sharingFlags & kGuardsTerritory) == 0) return Verdict::kNotEnemy;
  const int rawB = RawOwner(world, hexB);
  const int parentB = ParentOf(world, rawB);
  bool guarded = false;
  // Holder and controller are dropped separately when they are `b`: ground that `b` holds under
  // the control of `a` still counts as guarded.
  for (const int h : {rawB == b ? 0 : rawB, parentB == b ? 0 : parentB})
    guarded = guarded || (h != 0 && (h == a || IsPartner(*actor, h)));
  return guarded ? Verdict::kGuardedGround : Verdict::kNotEnemy;
}

// On guarded ground: an enemy unless exempt or let stand there by its owner's passage rules.
bool TrespassesOn(CWorld& world, int b, uint32_t hexB, const CUnitList& candidate) {
  if ((candidate.rec.flags & kExemptFromTrespass) != 0) return false;
  const CRegion* candidateOwner = world.PlayerRegion(b);
  if (candidateOwner == nullptr) return true;
  const HexCell* cell = world.map.CellAt(hexB);
  const bool water = cell != nullptr && IsWaterCell(world, *cell);
  // Passage is judged by the rules of the candidate's owner, for its branch, the raw holder of the
  // hex and land or water.
  return !RegionLetsUnitsStand(*candidateOwner, candidate.rec.branch, RawOwner(world, hexB), water);
}

}  // namespace

bool UnitKnownTo(CWorld& world, int viewer, const CUnitList& unit) {
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0) return true;
  const CRegion* region = world.PlayerRegion(viewer);
  // Without a region record there is no shared sight to consult, so only ownership and the unit's
  // own spotted marks count.
  if (region == nullptr) return unit.rec.owner == viewer || unit.rec.spotted.Has(viewer);
  return SeenBy(*region, unit);
}

bool IsWarEnemy(CWorld& world, int a, int b, uint32_t hexA, uint32_t hexB) {
  if (b == 0 || b == a) return false;
  const CRegion* actor = world.PlayerRegion(a);
  if (actor == nullptr || actor->HasRelation(true, b, relation_mask::kAllied)) return false;
  const ActorSide side = SideOf(world, *actor, hexA);
  if (SideAtWarWith(world, a, side, b)) return true;
  const int rawB = RawOwner(world, hexB);
  const int parentB = ParentOf(world, rawB);
  const CRegion* owner = world.PlayerRegion(b);
  for (const int h : {rawB == b ? 0 : rawB, parentB == b ? 0 : parentB}) {
    if (h == 0 || owner == nullptr || !IsPartner(*owner, h)) continue;
    // A war of the host reaches its guest: if `b` stands on ground of its partner 6 and `a` is at
    // war with 6, `b` is an enemy without any war of its own.
    if (AtWar(world, h, side.holder) || AtWar(world, h, side.raw) || AtWar(world, a, h)) return true;
  }
  return false;
}

bool IsContactEnemy(CWorld& world, int a, int b, uint32_t hexA, uint32_t hexB, const CUnitList& candidate) {
  const Verdict verdict = OwnerContact(world, a, b, hexA, hexB);
  return verdict == Verdict::kEnemy || (verdict == Verdict::kGuardedGround && TrespassesOn(world, b, hexB, candidate));
}

HexContactEnemies::HexContactEnemies(CWorld& world, int a, uint32_t hexA) : world_(world), a_(a), hexA_(hexA) {}

bool HexContactEnemies::Test(const CUnitList& candidate) {
  const int b = candidate.rec.owner;
  if (!hexB_) hexB_ = candidate.Position();
  if (candidate.Position() != *hexB_) return IsContactEnemy(world_, a_, b, hexA_, candidate.Position(), candidate);
  // Entries start as kUnknown, the zero value, so each owner's verdict is worked out at its first
  // unit. The trespass part is asked again for each unit, as it depends on branch and flags.
  Verdict& verdict = verdicts_[static_cast<size_t>(b)];
  if (verdict == Verdict::kUnknown) verdict = OwnerContact(world_, a_, b, hexA_, *hexB_);
  return verdict == Verdict::kEnemy ||
         (verdict == Verdict::kGuardedGround && TrespassesOn(world_, b, *hexB_, candidate));
}

bool IsEnemyRegion(CWorld& world, int a, int s, uint32_t hexA) {
  if (s == 0 || s == a) return false;
  const CRegion* actor = world.PlayerRegion(a);
  if (actor == nullptr || actor->HasRelation(true, s, relation_mask::kAllied)) return false;
  return SideAtWarWith(world, a, SideOf(world, *actor, hexA), s);
}
