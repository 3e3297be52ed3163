// Changes of a region's political standing as a whole: independence from its parent, becoming or
// being released as another region's dependent (or set free), territory returning to the region it
// belongs to (as the territory deal of a conquest too), and the reset of treaties that a change of
// status brings. All run on the confirmed state.
#include <algorithm>
#include <vector>

#include "platform/debug_trace.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "world/hex_owner.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kStandingBits = 0xF00;
constexpr uint32_t kIndependentStanding = 0x800;
constexpr uint8_t kDependentGovType = 6;
constexpr int kAllianceSlot = 1;
constexpr int kSharingSlot = 15;
constexpr int kReturnSlot = 90;

// The region behind a parent id, when it is in play.
CRegion* ActiveParent(CWorld& world, const CRegion& region) {
  if (region.parentRegion == 0) return nullptr;
  CRegion* parent = world.FindRegionById(region.parentRegion);
  return parent != &region && RegionIsActive(parent, false) ? parent : nullptr;
}

bool InPlay(const CRegion* region, const char* what) {
  if (RegionIsActive(region, false) && region->status != region_status::kPlaceholder) return true;
  DebugTrace("%s: region %d is not in play (status %d), nothing changes\n", what, region ? region->regionNumber : -1,
             region ? region->status : -1);
  return false;
}

// An eliminated region that holds land again: run by the computer until a player takes it again.
void BackIntoPlay(CWorld& world, CRegion& region) {
  region.StoreStatus(region_status::kActiveComputer);
  region.ResetTreatiesOnStatusChange(world);
}

bool HoldsLand(const CWorld& world, int region) {
  const uint32_t count = world.map.CellCount();
  for (uint32_t cell = 0; cell < count; ++cell)
    if (world.map.Cell(cell)->LoadOwner() == region) return true;
  return false;
}

void SetStandingBits(CRegion& region, uint32_t clear, uint32_t set) {
  for (const bool pass : {false, true}) {
    uint32_t& flags = region.State(pass).stateFlags;
    flags = (flags & ~clear) | set;
  }
}

}  // namespace

void CRegion::DeclareIndependence(CWorld& world) {
  if (!InPlay(this, "Independence")) return;
  CRegion* parent = ActiveParent(world, *this);
  if (parent == nullptr) {
    DebugTrace("Independence: region %d has no parent in play\n", regionNumber);
    return;
  }
  regionFlags |= region_flags::kDependent;
  ChangePoliticalStatus(world, 1, 0, 1, 0, 1, 1, 0);
  SetStandingBits(*this, 0x700, kIndependentStanding);
  dependencySet.Remove(parent->regionNumber);
  parent->dependencySet.Remove(regionNumber);

  const uint32_t count = world.map.CellCount();
  for (uint32_t cell = 0; cell < count; ++cell) {
    const HexCell& hex = *world.map.Cell(cell);
    if (hex.LoadOwner() == parent->regionNumber && hex.secondRegion == regionNumber)
      SetHexOwner(world, cell, regionNumber, false);
  }
  const float sphereShare = std::min(civilianSphere, 1.0f);
  ApplyPoliticalEffects(world, sphereShare * 0.2f, 1, 1, 1, 0, 1, 0);
  ApplyPoliticalEffects(world, sphereShare * -0.1f, 0, 0, 0, 1, 0, -0.5f);

  const int p = parent->regionNumber;
  opinion[p] += 0.5f;
  regard[p] += 0.5f;
  tension[p] = 0;
  parent->opinion[regionNumber] = parent->opinion[regionNumber] * 0.1f + 0.3f;
  parent->regard[regionNumber] = parent->regard[regionNumber] * 0.1f + 0.2f;
  parent->tension[regionNumber] = 0;
}

void CRegion::ReturnTerritory(CWorld& world, int newOwner) {
  if (!RegionIsActive(this, true) || status == region_status::kPlaceholder) {
    DebugTrace("Return of territory: region %d is not a region of the game (status %d)\n", regionNumber, status);
    return;
  }
  int returned = 0;
  const uint32_t count = world.map.CellCount();
  for (uint32_t cell = 0; cell < count; ++cell) {
    const HexCell& hex = *world.map.Cell(cell);
    const int owner = hex.LoadOwner();
    if (hex.secondRegion != regionNumber || owner == regionNumber) continue;
    const CRegion* holder = owner > 0 ? world.PlayerRegion(owner) : nullptr;
    const CRegion* holderParent = holder != nullptr ? ActiveParent(world, *holder) : nullptr;
    if (owner != newOwner && (holderParent == nullptr || holderParent->regionNumber != newOwner)) continue;
    SetHexOwner(world, cell, regionNumber, false);
    ++returned;
  }
  if (returned == 0 || status != region_status::kEliminated) return;
  BackIntoPlay(world, *this);
  CRegion* other = newOwner > 0 ? world.PlayerRegion(newOwner) : nullptr;
  if (other == nullptr || other == this) return;
  govType = other->govType;
  opinion[newOwner] = std::max(opinion[newOwner], 0.9f);
  other->opinion[regionNumber] = std::max(other->opinion[regionNumber], 0.9f);
  sphere = 0.8f * other->sphere;
  SetTreaty(world, true, kReturnSlot, true, newOwner, true, true, false);
  other->SetTreaty(world, true, kReturnSlot, true, regionNumber, true, true, false);
}

void CRegion::MakeDependent(CWorld& world, int otherNumber) {
  CRegion* other = world.PlayerRegion(otherNumber);
  if (!InPlay(this, "Dependency") || !InPlay(other, "Dependency") || other == this) return;
  other->ResetTreatiesOnStatusChange(world);
  other->regionFlags |= region_flags::kDependent;
  other->parentRegion = regionId;
  other->parentLoyalty = std::clamp(other->opinion[regionNumber], 0.0f, 1.0f);
  other->ChangePoliticalStatus(world, 6, 0, 1, 1, 1, 0, 1);
  other->sphere = sphere;
  other->politic = politic;
  SetTreaty(world, true, kAllianceSlot, true, otherNumber, true, true, false);
  other->SetTreaty(world, true, kAllianceSlot, true, regionNumber, true, true, false);
  SetStandingBits(*other, kStandingBits, 0);
  other->govType = kDependentGovType;
  dependencySet.Add(otherNumber);
  other->dependencySet.Add(regionNumber);
}

void CRegion::ReleaseRegion(CWorld& world, int newParent) {
  CRegion* parent = newParent != 0 ? world.PlayerRegion(newParent) : nullptr;
  if (newParent != 0 && (!InPlay(parent, "Release") || parent == this)) return;
  // A conquered region is released with the land of its own that its conqueror (or the conqueror's
  // dependents) took, which brings it back into play; without such land it stays eliminated, as a
  // region without hexes would be eliminated again at the day's end. Set free, it comes back on the
  // land it already holds (a territory deal has handed it back).
  if (status == region_status::kEliminated) {
    if (parent != nullptr)
      ReturnTerritory(world, newParent);
    else if (HoldsLand(world, regionNumber))
      BackIntoPlay(world, *this);
  }
  if (!InPlay(this, "Release")) return;
  ChangePoliticalStatus(world, 1, 0, 1, 1, 1, 1, 1);
  if (parent != nullptr) parent->MakeDependent(world, regionNumber);
}

void CRegion::OfferTerritoryDeal(CWorld& world, int holder) {
  CRegion* giver = world.PlayerRegion(holder);
  if (!InPlay(giver, "Territory deal") || giver == this || status == region_status::kPlaceholder) return;
  DipOfferItems items;
  std::vector<uint32_t>& hexes = items.hexes[0];
  const HexMap& map = world.map;
  for (uint32_t cell = 0; cell < map.CellCount(); ++cell) {
    const HexCell& hex = *map.Cell(cell);
    if (hex.secondRegion != regionNumber || hex.LoadOwner() != holder) continue;
    // The corner hex packs to the position that names none: a deal cannot carry it.
    const uint32_t position =
        PackHexPosition(static_cast<int>(cell % map.Width()), static_cast<int>(cell / map.Width()));
    if (position != kNoPosition) hexes.push_back(position);
  }
  if (hexes.empty()) return;
  items.hexKindMask = 1;
  // No deal record stands behind it: the id only names it in the traces.
  const uint32_t dealId = static_cast<uint32_t>(holder) << 8 | static_cast<uint32_t>(regionNumber);
  if (giver->CarryOutDealItems(world, dealId, items, regionNumber, true) != deal_failure::kPassed) {
    DebugTrace("Territory deal %08x: the land of region %d cannot be handed back\n", dealId, regionNumber);
    return;
  }
  // A region out of play takes no land: it is back in play first.
  if (status == region_status::kEliminated) BackIntoPlay(world, *this);
  giver->CarryOutDealItems(world, dealId, items, regionNumber, false);
}

void CRegion::ResetTreatiesOnStatusChange(CWorld& world) {
  ChangePoliticalStatus(world, 1, 0, 1, 1, 1, 1, 1);
  const int last = world.HighestSlot();
  for (int j = 1; j <= last; ++j) {
    CRegion* other = world.PlayerRegion(j);
    if (j == regionNumber || !RegionIsActive(other, false)) continue;
    SetTreaty(world, true, kSharingSlot, false, j, true, true, false);
    CancelAllTreatiesWith(world, true, j, true, 0);
    other->CancelAllTreatiesWith(world, true, regionNumber, true, 0);
    CancelLoansWith(world, true, j);
    other->CancelLoansWith(world, true, regionNumber);
  }
}
