// Border drift: an undeveloped hex of a second region goes over to a hostile neighbour that holds
// more of the developed hexes around it than its owner does, unless a unit that could fight stands
// on it or next to it.
#include <array>

#include "regions/daily_map_pass_steps.h"
#include "units/capture_context.h"
#include "units/hex_capture.h"
#include "world/hex_unit_queries.h"
#include "world/world.h"

namespace {

constexpr uint8_t kDevelopedNeighbour = 2;
constexpr uint32_t kTerrainFlagNoDriftEvent = 0x1;
constexpr int kDriftEvent = 446;
constexpr uint32_t kDriftRelations = relation_mask::kSelf | relation_mask::kAllied | relation_mask::kNeither |
                                     relation_mask::kAtWar;

bool DefendersNear(CWorld& world, const HexDay& day) {
  HexUnitQuery query;
  query.viewer = day.owner;
  query.relationMask = relation_mask::kSelf | relation_mask::kAllied;
  query.combatReady = true;
  query.referenceCell = day.cell;
  for (int direction = 0; direction <= kDirectionCount; ++direction) {
    const uint32_t at = direction < kDirectionCount ? NeighbourCell(world, day.cell, direction) : day.cell;
    if (at != UINT32_MAX && FindHexUnits(world, at, query) != 0) return true;
  }
  return false;
}

}  // namespace

void DriftBorderHex(const MapPassContext& pass, HexDay& day) {
  CWorld& world = pass.world;
  if (world.gameState.batchCounter <= 1 || day.second == 0 || day.development != 0) return;
  // Counts by region of the developed neighbours: the owner's and those of regions at war with it.
  // Six neighbours name at most six regions; the owner and the second region may come on top.
  struct Count {
    int region;
    int count;
  };
  std::array<Count, kDirectionCount + 2> counts{};
  size_t used = 0;
  auto countOf = [&](int region) -> int& {
    for (size_t i = 0; i < used; ++i)
      if (counts[i].region == region) return counts[i].count;
    counts[used] = {region, 0};
    return counts[used++].count;
  };
  int leader = 0;
  int leaderCount = 0;  // no region yet: the first hostile neighbour beats it
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const uint32_t at = NeighbourCell(world, day.cell, direction);
    if (at == UINT32_MAX) continue;
    const HexCell& neighbour = *world.map.Cell(at);
    if (neighbour.coverage < kDevelopedNeighbour) continue;
    const int holder = neighbour.LoadOwner();
    if (holder == day.owner) {
      ++countOf(day.owner);
      continue;
    }
    const CRegion* other = world.PlayerRegion(holder);
    if (holder == 0 || other == nullptr || !other->confirmed.warSet.Has(day.owner)) continue;
    // Direction order settles a tie: the region met first keeps the lead.
    const int count = ++countOf(holder);
    if (count > leaderCount) {
      leader = holder;
      leaderCount = count;
    }
  }
  if (leader == 0 || leaderCount <= countOf(day.owner)) return;
  const int candidate = countOf(day.second) >= 1 ? day.second : leader;
  if (DefendersNear(world, day)) return;
  if ((day.terrain->terrainFlags & kTerrainFlagNoDriftEvent) == 0)
    day.region->RaiseEvent(world, day.owner, kDriftEvent, nullptr, 0, 0, 0, 0, 0, false);
  CaptureHex(world, day.cell, candidate, false, kDriftRelations, 0, false, false);
  const int owner = day.hex->LoadOwner();
  if (owner == day.owner || world.PlayerRegion(owner) == nullptr) return;
  day.owner = owner;
  day.region = world.PlayerRegion(owner);
}
