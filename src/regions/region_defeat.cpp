// A defeated region: its hexes are dealt out to the regions around it, and its relations and
// treaties with every other region are cleared, with the test whether the defeat ends the game.
//
// Both run in the confirmed pass on every machine and read only what every machine holds alike; the
// local player matters only for what this machine tells its own window.
#include <array>
#include <vector>

#include "platform/debug_trace.h"
#include "regions/relation_rules.h"
#include "world/game_command.h"
#include "world/game_end_message.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr float kNoHeirScore = -1000.0f;
constexpr float kHeirBonus = 50.0f;

bool AtWarWith(CWorld& world, int owner, int defeated) {
  const CRegion* region = owner > 0 ? world.PlayerRegion(owner) : nullptr;
  return region != nullptr && region->GetRelationClass(true, defeated) == relation_class::kAtWar;
}

// The region that takes a hex of the defeated region no neighbour claims.
int DefaultHeir(CWorld& world, const CRegion& defeated) {
  const int d = defeated.regionNumber;
  int heir = 0;
  float best = kNoHeirScore;
  const int last = world.HighestSlot();
  for (int j = 1; j <= last; ++j) {
    const CRegion* region = world.PlayerRegion(j);
    if (!RegionIsActive(region, false)) continue;
    float score = 0;
    if (region->GetRelationClass(true, d) == relation_class::kAtWar) {
      score = region->tension[d] + 100.0f;
      if (world.sessionSettings.difficulty[2] < 3 && region->status == region_status::kActiveHuman)
        score += kHeirBonus;
    } else {
      score = defeated.opinion[j] + defeated.regard[j];
      if (region->regionId == defeated.parentRegion) score += kHeirBonus;
    }
    if (score > best) {
      best = score;
      heir = j;
    }
  }
  return heir;
}

}  // namespace

void CRegion::ReassignHexesOnDefeat(CWorld& world) {
  if (status != region_status::kEliminated) {
    DebugTrace("Region %d is not defeated (status %d): its hexes stay\n", regionNumber, status);
    return;
  }
  const int d = regionNumber;
  const int heir = DefaultHeir(world, *this);
  HexMap& map = world.map;
  const uint32_t count = map.CellCount();
  // The passes mark hexes "settled" in a set of their own: the hexes' coverage byte, which other
  // passes read as coverage and development, is left as it is. A hex starts settled when its
  // coverage is not 0.
  std::vector<uint8_t> settled(count);
  for (uint32_t cell = 0; cell < count; ++cell) settled[cell] = map.Cell(cell)->coverage != 0;

  bool warMode = true;
  for (;;) {
    int moved = 0;
    for (uint32_t cell = 0; cell < count; ++cell) {
      HexCell& hex = *map.Cell(cell);
      if (hex.LoadOwner() != d) {
        settled[cell] = 1;
        continue;
      }
      std::array<int, 256> counts{};
      int best = 0;
      int candidate = -1;
      const uint32_t position = PackHexPosition(static_cast<int>(cell % map.Width()), static_cast<int>(cell / map.Width()));
      for (int direction = 0; direction < kDirectionCount; ++direction) {
        const std::optional<uint32_t> next = map.CellIndexOf(map.Neighbour(position, direction));
        if (!next) continue;
        const int owner = map.Cell(*next)->LoadOwner();
        if (!settled[*next] || owner == d) continue;
        if (warMode && (owner == 0 || !AtWarWith(world, owner, d))) continue;
        if (++counts[static_cast<size_t>(owner)] > best) {
          best = counts[static_cast<size_t>(owner)];
          candidate = owner;
        }
      }
      if (candidate < 0) continue;
      int target = counts[hex.secondRegion] > 0 && hex.secondRegion != 0 ? hex.secondRegion : candidate;
      if (target == 0) target = heir;
      SetHexOwner(world, cell, target, false);
      settled[cell] = 0;
      ++moved;
    }
    if (moved > 0) continue;
    if (!warMode) break;
    warMode = false;
  }
}

uint32_t CRegion::ApplyDefeatTerms(CWorld& world, uint32_t winOutcome, uint32_t lossOutcome) {
  if (status != region_status::kEliminated) {
    DebugTrace("Region %d is not defeated (status %d): no defeat terms\n", regionNumber, status);
    return 0;
  }
  const int d = regionNumber;
  refPopulation = 0;
  const bool limitToScenario = (world.sessionSettings.optionFlags & session_options::kLimitInScenario) != 0;
  RegionSet remaining{};
  int counted = 0;
  const int last = world.HighestSlot();
  for (int j = 1; j <= last; ++j) {
    CRegion* region = world.PlayerRegion(j);
    if (!RegionIsActive(region, false)) continue;
    if (!limitToScenario || (region->regionFlags & region_flags::kInScenario) != 0) {
      ++counted;
      remaining.Add(j);
    }
    if (j == d) continue;
    // The working copy under its lock: the window reads it whole for its panels.
    for (const bool pass : {false, true}) {
      relation_rules::WithSelectedCopy(*region, pass, [d](RegionState& state) {
        state.warSet.Remove(d);
        state.alliedSet.Remove(d);
        state.markerSet.Remove(d);
        state.truceSet.Remove(d);
      });
    }
    for (int slot = 0; slot < 128; ++slot) {
      region->SetTreaty(world, false, slot, false, d, true, false, false);
      region->SetTreaty(world, true, slot, false, d, true, false, false);
    }
  }
  const int local = LocalRegionIndex(world);
  if (counted == 1 || (regionFlags & region_flags::kLossForceEnd) != 0) {
    world.gameState.winners = remaining;
    world.gameState.outcome = winOutcome;
    PostGameEndMessage(world, remaining.Has(local));
    return 1;
  }
  if (d == local) {
    // Only this machine's player is out: the shared game state goes on alike on every machine, and
    // this machine keeps its own result beside it.
    world.localOutcome = lossOutcome;
    PostGameEndMessage(world, false);
    return 1;
  }
  return 0;
}
