/*
 * Fills a stack's region and flag independently, from the units' common owner and the hex's owner.
 */
#include "mapview/hud_stack_emblem.h"

#include "world/region.h"
#include "world/world.h"

StackEmblem EmblemOfStack(const CWorld& world, const HudStack& stack) {
  StackEmblem emblem;
  if (stack.summary.commonOwner > 0) emblem.region = stack.summary.commonOwner;
  const HexCell* cell = world.map.Cell(stack.place.cellIndex);
  const int owner = cell != nullptr ? cell->LoadOwner() : 0;
  // Owner 0 and values beyond the slot table never index it; flag then stays 0.
  const CRegion* land = owner > 0 && owner < kPlayerSlotCount ? world.playerSlots[static_cast<size_t>(owner)] : nullptr;
  if (land != nullptr) emblem.flag = land->flagNum;
  return emblem;
}
