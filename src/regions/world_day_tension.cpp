// The world tension level: 4 while the two bloc leaders are at war, otherwise the highest "defcon"
// noted today among the regions neutral to the blocs, at most 3.
#include <algorithm>

#include "regions/world_day_passes.h"
#include "regions/world_tension.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kTensionRose = 575;
constexpr int kTensionFell = 576;
constexpr int kPeaceCeiling = 3;
constexpr int kWarLevel = 4;

// A missing leader on either side means no war. Only the first leader's relation to the second is
// read.
bool BlocLeadersAtWar(CWorld& world) {
  const CGameState& state = world.gameState;
  const CRegion* first = state.blocLeaderSlots[0] != 0 ? world.PlayerRegion(state.blocLeaderSlots[0]) : nullptr;
  return first != nullptr && state.blocLeaderSlots[1] != 0 &&
         first->GetRelationClass(true, state.blocLeaderSlots[1]) == relation_class::kAtWar;
}

}  // namespace

// A level of 0 or more replaces the noted highest, but can't lower the current tension before the
// cap is applied; a negative level uses the noted value.
void UpdateWorldTension(CWorld& world, int level) {
  CGameState& state = world.gameState;
  uint8_t& worldTension = state.worldTension;
  uint8_t& highestNeutralDefcon = state.highestNeutralDefcon;
  // A lowest value above the highest is not a usable pair, so the tension stays as it was.
  if (state.lowestNeutralDefcon > highestNeutralDefcon) return;
  int highest = highestNeutralDefcon;
  if (level >= 0) highest = std::max<int>(worldTension, level);
  // War overrides everything; otherwise a 5 is cut to 3.
  highest = BlocLeadersAtWar(world) ? kWarLevel : std::min(highest, kPeaceCeiling);
  // Compared before the new level is stored, as worldTension refers to the live state. With the
  // batch counter at 0 the level changes without an event.
  if (state.batchCounter > 0 && highest != worldTension) {
    CRegion* local = world.PlayerRegion(LocalRegionIndex(world));
    const int id = highest > worldTension ? kTensionRose : kTensionFell;
    if (local != nullptr)
      local->RaiseEventForAll(world, id, id, id, id, nullptr, static_cast<uint32_t>(highest), 0, 0, 0, 0);
  }
  highestNeutralDefcon = static_cast<uint8_t>(highest);
  worldTension = static_cast<uint8_t>(highest);
}

void UpdateWorldTension(CWorld& world) { UpdateWorldTension(world, -1); }

int WorldTensionLevel(const CWorld& world) { return world.gameState.worldTension; }
