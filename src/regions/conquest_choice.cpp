#include "regions/conquest_choice.h"

#include "platform/debug_trace.h"
#include "world/region.h"
#include "world/world.h"

void ApplyConquestChoice(CWorld& world, bool confirmed, CRegion& conqueror, int conquered, int32_t choice) {
  if (!confirmed) return;
  CRegion* region = conquered > 0 ? world.PlayerRegion(conquered) : nullptr;
  if (region == nullptr || region == &conqueror || region->status != region_status::kEliminated ||
      choice < conquest_choice::kSetFree || choice > conquest_choice::kMakeDependent) {
    DebugTrace("Conquest: region %d cannot decide choice %d for region %d\n", conqueror.regionNumber, choice,
               conquered);
    return;
  }
  const int number = conqueror.regionNumber;
  switch (choice) {
    case conquest_choice::kSetFree:
      region->OfferTerritoryDeal(world, number);
      region->ReleaseRegion(world, 0);
      break;
    case conquest_choice::kJoin:
      // Back in play on its land, it joins the conqueror; out of play after that, there is nothing
      // left to release. A region that got no land back stays eliminated, and nothing of it joins.
      region->OfferTerritoryDeal(world, number);
      if (region->status != region_status::kEliminated) region->JoinRegion(world, true, number);
      break;
    default:
      region->ReleaseRegion(world, number);
      break;
  }
}
