/*
 * Answers questions about regions by their number and queues requests to a region's AI about a hex
 * and, if wanted, its neighbours. The region queries look their first region up through one
 * helper, so a number of zero or less, or one without a region, yields false or 0. Relations are
 * read from the first region's side only, so the order of the arguments matters.
 */
#include "units/capture_context.h"

#include <algorithm>

#include "world/cell_position.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/hex_unit_queries.h"
#include "world/world.h"

CRegion* CaptureRegion(CWorld& world, int number) { return number > 0 ? world.PlayerRegion(number) : nullptr; }

// The parent is stored as a region id, not a number, so it is looked up by id and turned back into
// a region number.
int ParentRegionOf(CWorld& world, int number) {
  const CRegion* region = CaptureRegion(world, number);
  if (region == nullptr || region->parentRegion == 0) return 0;
  const CRegion* parent = world.FindRegionById(region->parentRegion);
  return parent != nullptr ? parent->regionNumber : 0;
}

int ParentOrSelf(CWorld& world, int number) {
  const int parent = ParentRegionOf(world, number);
  return parent != 0 ? parent : number;
}

bool RegionsAtWar(CWorld& world, int region, int other) {
  const CRegion* r = CaptureRegion(world, region);
  return r != nullptr && other > 0 && r->confirmed.warSet.Has(other);
}

bool RegionsAllied(CWorld& world, int region, int other) {
  const CRegion* r = CaptureRegion(world, region);
  return r != nullptr && other > 0 && r->confirmed.alliedSet.Has(other);
}

bool AlliedOrTreaty10(CWorld& world, int region, int other) {
  const CRegion* r = CaptureRegion(world, region);
  const uint32_t mask = relation_mask::kAllied | relation_mask::kTreatySlot10;
  return r != nullptr && other > 0 && r->HasRelation(true, other, mask);
}

int NoticeOption(const CWorld& world) { return world.sessionSettings.difficulty[0]; }

namespace {

void PushOne(CWorld& world, int region, uint16_t kind, uint32_t position, uint32_t weight, uint32_t size,
             uint32_t targetUnitId) {
  // Dropping missing positions here lets the neighbour loop run over all six directions without a
  // test at the map's edge.
  if (position == kNoPosition) return;
  AiRequest request;
  request.tick = LoadCurrentTick(world);
  request.hex = position;
  request.targetUnitId = targetUnitId;
  request.priority = static_cast<int16_t>(std::min<uint32_t>(weight, kAiRequestPriorityLimit));
  request.kind = static_cast<int16_t>(kind);
  // Clamped before narrowing to 16 bits: a size of 40000 becomes 32767 instead of wrapping to a
  // negative number.
  request.needed = static_cast<int16_t>(std::min<uint32_t>(size, INT16_MAX));
  world.aiRequests.Push(region, request);
}

}  // namespace

void PushCaptureNotice(CWorld& world, int region, uint16_t kind, uint32_t cell, uint32_t weight, uint32_t size,
                       bool withNeighbours, uint32_t targetUnitId) {
  const CRegion* target = CaptureRegion(world, region);
  if (target == nullptr || !ActsForRegion(world, region, *target)) return;
  const uint32_t position = CellPosition(world.map, cell);
  PushOne(world, region, kind, position, weight, size, targetUnitId);
  if (!withNeighbours) return;
  // Each neighbour's request carries the full weight and size, not a share: a size of 24 on an
  // inland hex queues seven requests for 24 each.
  for (int direction = 5; direction >= 0; --direction)
    PushOne(world, region, kind, world.map.Neighbour(position, direction), weight, size, targetUnitId);
}

// Gives UINT32_MAX when there is no such cell, so test the result before using it as an index.
uint32_t NeighbourCell(CWorld& world, uint32_t cell, int direction) {
  const uint32_t position = world.map.Neighbour(CellPosition(world.map, cell), direction);
  return world.map.CellIndexOf(position).value_or(UINT32_MAX);
}

CUnitList* CentreStructure(CWorld& world, uint32_t cell) { return FindStructureOnHex(world, cell, kHexCentrePosition); }
