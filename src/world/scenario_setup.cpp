// Setting up a loaded scenario or saved game, and the steps on the game data.
#include <algorithm>
#include <cstring>

#include "data/game_options.h"
#include "world/mission_rows_check.h"
#include "world/scenario_setup_steps.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSecondOptionWordClearedBits = 0x1E;  // bits 1 to 4
constexpr uint8_t kRegionFlagKeptBits = 0x0F;
constexpr uint8_t kNewGameRegionFlags = 0x09;  // bits 0 and 3 set, 1 and 2 clear

// For a new game the result is 0x09 whatever the input; a loaded game keeps its low four bits. So
// 0xF6 becomes 0x09 in a new game and 0x06 in a loaded one.
uint8_t SetupRegionFlag(uint8_t flag, bool newGame) {
  flag &= kRegionFlagKeptBits;
  return newGame ? static_cast<uint8_t>((flag & ~0x06) | kNewGameRegionFlags) : flag;
}

void ResetTheatres(CWorld& world, bool newGame) {
  for (TheatreAreaRecord& area : world.theatreAreas) {
    for (uint8_t& flag : area.regionFlags) flag = SetupRegionFlag(flag, newGame);
    area.localHexCount = 0;  // kept 0: what the local player sees lives in the machine's own view
    std::fill(std::begin(area.unitCounts), std::end(area.unitCounts), 0u);
    std::memset(area.counters, 0, sizeof area.counters);
  }
  // SetupHexes counts the local player's hexes into this view, so the reset has to come before it.
  world.localHexView.Reset(world.unitTypes.size(), world.theatreAreas.size());
  for (TheatreRecord& theatre : world.theatres) {
    std::memset(theatre.counters, 0, sizeof theatre.counters);
    if (newGame)
      for (uint8_t& flag : theatre.regionFlags) flag = SetupRegionFlag(flag, true);
  }
}

// A type's two references to spotting rows stay only when the row holds a range and a value.
void CheckSpottingReference(const CWorld& world, uint16_t& reference) {
  // The bounds test must come first, as the row is read right after it. A row with either its
  // range or its value at zero also turns the reference into 0.
  if (reference >= world.spotting.size()) {
    reference = 0;
    return;
  }
  const SpottingRow& row = world.spotting[reference];
  if (row.range == 0.0f || row.value == 0) reference = 0;
}

void ResetUnitTypeCounters(CWorld& world) {
  for (UnitType& type : world.unitTypes) {
    std::fill(std::begin(type.setupCounters), std::end(type.setupCounters), 0);
    for (uint16_t& reference : type.prerequisiteTypes) CheckSpottingReference(world, reference);
  }
}

// Zero counts as unset here, so a stored zero cannot survive setup, while other values are kept.
// Of the two arrays only the first element is filled.
void FillLeaderDefaults(CWorld& world) {
  for (LeaderRecord& leader : world.leaders) {
    if (leader.baseYear == 0) leader.baseYear = 40;
    if (leader.values44[0] == 0.0f) leader.values44[0] = 0.5f;
    if (leader.values68[0] == 0.0f) leader.values68[0] = 0.5f;
  }
}

}  // namespace

void SetupGameData(CWorld& world, bool newGame) {
  ResetTheatres(world, newGame);
  ResetUnitTypeCounters(world);
  world.typeSlots.fill(TypeSlotRecord{});
  FillLeaderDefaults(world);
  CheckMissionRows(world);
}

// An id above the highest is looked up as the highest one, and an id without a region gives 0.
// SetupHexes stores the result as a cell's owner and clears the value entry when it is 0.
int SlotOfRegionId(CWorld& world, uint32_t id) {
  const CRegion* region = world.FindRegionById(std::min(id, kHighestRegionId));
  return region != nullptr ? region->regionNumber : 0;
}

void CWorld::SetupLoadedScenario(bool newGame) {
  sessionSettings.optionFlags &= ~session_options::kCheatsAllowed;
  Options().flagWords[1] &= ~kSecondOptionWordClearedBits;
  Options().flagWordAfter &= ~GameOptions::kCheatsClearedBySetup;
  // Runs ahead of SetupHexes, which adds to the theatre area flags and local view that this step
  // resets.
  SetupGameData(*this, newGame);
  if (!mapEditing) SetupRegions(*this, newGame);
  SetupHexes(*this, newGame);
  SetupUnits(*this, newGame);
}
