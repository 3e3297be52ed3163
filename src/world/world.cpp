/*
 * Builds up and tears down the tables of a game world: terrain, unit types, leaders, techs,
 * regions, units and the map. Reset finishes a save in flight, frees the old tables, sets a fresh
 * game state and then allocates empty tables with their counts. The order of freeing lets units be
 * cut from their types and hexes while those still exist. regionTable owns the regions;
 * playerSlots, localRegion and placeholderRegion are plain pointers that must be cleared when
 * their region goes.
 */
#include "world/world.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kTerrainAtlasCell = 32;
constexpr uint32_t kTerrainAtlasColumns = 16;
constexpr size_t kDiplomacyRecordCount = 256;
constexpr size_t kDiplomacyRecordSize = 608;
constexpr size_t kBuffer1024Size = 1024;
}  // namespace

CWorld::CWorld() : header(DefaultMapxHeader()) {}

CWorld::~CWorld() {
  // A save in flight finishes before what it reports to goes.
  savedGameWriter.Finish();
  // Schedule entries point at units: empty them while the units still exist.
  schedules.ClearAll();
}

void CWorld::Reset() {
  savedGameWriter.Finish();
  FreeTerrainTypes();
  FreeUnitTypes();
  FreeLeaders();
  FreeTechTable();
  FreeRegions();
  FreeMap();
  pictures = {};
  loadedView = {};

  // This must follow FreeRegions, which ends by blanking gameState, and come before the counts set
  // below, which it would wipe.
  InitGamHeader();

  terrainTypes.assign(kTerrainTypeCount, TerrainType{});
  for (uint32_t i = 0; i < kTerrainTypeCount; ++i) {
    // Type 18 lies in column 2, row 1 of the atlas: left 64, top 32, right 96, bottom 64.
    TerrainType& terrain = terrainTypes[i];
    terrain.atlasLeft = static_cast<int32_t>(i % kTerrainAtlasColumns * kTerrainAtlasCell);
    terrain.atlasTop = static_cast<int32_t>(i / kTerrainAtlasColumns * kTerrainAtlasCell);
    terrain.atlasRight = terrain.atlasLeft + kTerrainAtlasCell;
    terrain.atlasBottom = terrain.atlasTop + kTerrainAtlasCell;
  }
  gameState.terrainTypeCount = kTerrainTypeCount;

  unitTypes.assign(kUnitTypeCapacity, UnitType{});
  gameState.unitTypeCount = kUnitTypeCapacity;
  leaders.assign(kLeaderCapacity, LeaderRecord{});
  gameState.leaderCount = kLeaderCapacity;
  pictures.assign(kPictureCount, PictureRecord{});
  techs.assign(kTechCapacity, TechRecord{});
  gameState.techCount = kTechCapacity;
  eventDefinitions.resize(kEventDefinitionCapacity);
  treaties.assign(kTreatySlotCount, TreatyDefinition{});
  worldTreaties.assign(kTreatySlotCount, WorldTreatyDefinition{});
  worldVotes.assign(kWorldVoteCount, WorldVoteRow{});
  records608.assign(kDiplomacyRecordCount * kDiplomacyRecordSize, 0);
  buffer1024.assign(kBuffer1024Size, 0);
  placeNames.Allocate();
  gameState.placeNameCount = 1;
  gameState.placeNameTextSize = 0;
  gameState.placeNameTextUsed = 0;

  auto placeholder = std::make_unique<CRegion>();
  placeholder->status = region_status::kPlaceholder;
  // Moving a unique_ptr leaves the region at its address, so this pointer stays good after the
  // move into the table.
  placeholderRegion = placeholder.get();
  regionTable[0] = std::move(placeholder);
  playerSlots[0] = placeholderRegion;
  localRegion = nullptr;

  economy = std::make_unique<WorldEconomyTable>();
  regionFactors.Reset();
  support = {};
  fogOfWarHexes.clear();
  spareRegion = std::make_unique<CRegion>();

  gameState.theatreCount = kTheatreCount;
  gameState.theatreAreaCount = kTheatreAreaCount;
  theatres.assign(kTheatreCount, TheatreRecord{});
  theatreAreas.assign(kTheatreAreaCount, TheatreAreaRecord{});
  typeSlots.fill(TypeSlotRecord{});
}

void CWorld::InitGamHeader() {
  gameState = CGameState{};
  gameState.headerSize = kGameStateSize;
  gameState.version = kGameStateVersion;
  gameState.created = LocalDateTimeNow();
  gameState.startDay = gameState.created.dayNumber;
  gameState.currentDay = gameState.created.dayNumber;
  gameState.daysPerBatch = 1;
  gameState.sweepRegister = 1;
  clockGate.Reset(gameState);
}

void CWorld::FreeRegions() {
  commandQueue.Clear();  // commands queued before a load must not run after it
  // The lists are emptied and the hex chains cut before the units are destroyed, since clearing a
  // list writes to its filed units and the chains hold unit pointers.
  schedules.ClearAll();
  DetachUnitsFromMap();
  {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
    units_.clear();
    unitsByIdentity_.clear();
    retiredIdentities_.clear();
    unitsAddedSinceReclaim_ = true;
    nextIdentity_ = 1;
    unitCache_.Clear();
  }
  {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kLoans));
    loans_.clear();
    loanCache_.Clear();
  }
  {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kResearch));
    for (auto& list : researchLists_) list.clear();
    researchCache_.Clear();
  }
  aiRequests.Reset();
  hotspots.Clear();
  news.Clear();

  for (auto& region : regionTable) region.reset();
  playerSlots.fill(nullptr);
  placeholderRegion = nullptr;
  localRegion = nullptr;
  spareRegion.reset();
  storedRegionRecords = {};
  // The id index names record indexes of the table just emptied.
  std::fill(regionIdIndex.begin(), regionIdIndex.end(), 0);
  std::fill(regionIdPresent.begin(), regionIdPresent.end(), 0);

  scheduledActions.Clear();
  unitCounter = 0;

  placeNames.Free();
  eventDefinitions.clear();
  eventDefinitions.shrink_to_fit();
  treaties = {};
  worldTreaties = {};
  worldVotes = {};
  records608 = {};
  buffer1024 = {};
  // The tables held in place and the appended region rows are emptied too: a new game must not
  // inherit rows that its own files leave out, nor add its rows to the last game's.
  continents.fill(ContinentRow{});
  training.fill(TrainingRow{});
  spotting.fill(SpottingRow{});
  regionTechs.Reset();
  regionUnitDesigns.Reset();
  regionRelations.Reset();
  gameState = CGameState{};
}

// Puts the session settings, region id index and map info back to their defaults and empties the
// caches, but leaves units, loans and regions in place.
void CWorld::FreeRecord208() {
  sessionSettings = SessionSettings{};
  std::fill(regionIdIndex.begin(), regionIdIndex.end(), 0);
  std::fill(regionIdPresent.begin(), regionIdPresent.end(), 0);
  // The record stays a well-formed message: its header survives the clearing.
  mapInfo = MapInfoBlock{};
  unitCache_.Clear();
  researchCache_.Clear();
  loanCache_.Clear();
}

// Cuts the chains from both ends: units forget their cell and next neighbour, cells their chain
// head and owners. The unit lock is taken before the chain lock and both are held to the end, so
// code that holds either one does not meet a half-cut chain. Reset gets here twice, through
// FreeRegions and FreeMap; the second time no units are left.
void CWorld::DetachUnitsFromMap() {
  std::lock_guard<std::recursive_mutex> holdUnits(Lock(WorldLock::kUnits));
  std::lock_guard<std::recursive_mutex> holdChains(Lock(WorldLock::kHexChains));
  for (auto& [id, unit] : units_) {
    unit->chainCell = -1;
    unit->nextOnHex.store(nullptr, std::memory_order_release);
  }
  for (uint32_t cell = 0; cell < map.CellCount(); ++cell) {
    map.ChainHead(cell)->store(nullptr, std::memory_order_release);
    map.ClearChainOwners(cell);
  }
}

void CWorld::FreeMap() {
  DetachUnitsFromMap();
  map.Free();
  header.width = 0;
  header.height = 0;
  header.cellCount = 0;
  gameState.cellCountOrBlobSize = 0;
}

void CWorld::FreeLeaders() {
  leaders = {};
  gameState.leaderCount = 0;
}

void CWorld::FreeTerrainTypes() {
  terrainTypes = {};
  gameState.terrainTypeCount = 0;
}

void CWorld::FreeTechTable() { techs = {}; }

void CWorld::FreeUnitTypes() {
  // Units keep a pointer to their type: none may outlive the table.
  ForEachUnit([](CUnitList& unit) {
    unit.type = nullptr;
    return true;
  });
  unitTypes = {};
  gameState.unitTypeCount = 0;
}

void CWorld::AllocateMap(uint32_t width, uint32_t height, uint32_t mapFlags) {
  FreeMap();
  map.Allocate(width, height, mapFlags);
  // The sizes are read back from the map, so the header matches what was allocated rather than
  // what was asked for.
  header.width = map.Width();
  header.height = map.Height();
  header.cellCount = map.CellCount();
  header.mapFlags = mapFlags;
}

// Replaces the region of a record and destroys the old one. Index 0, the placeholder's, and
// indexes outside the table are refused, and the region passed in is then destroyed with the
// argument. A null region empties the record and gives null, as a refusal does.
CRegion* CWorld::SetRegionRecord(int recordIndex, std::unique_ptr<CRegion> region) {
  if (recordIndex <= 0 || recordIndex >= kRegionTableSize) return nullptr;
  CRegion* old = regionTable[recordIndex].get();
  if (old != nullptr) {
    // Assigning the record below destroys the old region, so the plain pointers to it must go
    // first. No slot is pointed at the new region here.
    for (CRegion*& slot : playerSlots)
      if (slot == old) slot = nullptr;
    if (localRegion == old) localRegion = nullptr;
  }
  regionTable[recordIndex] = std::move(region);
  return regionTable[recordIndex].get();
}

// A stored value of -3 gives 0, and one past the end gives the last slot.
int CWorld::HighestSlot() const { return std::clamp(gameState.highestSlot, 0, kPlayerSlotCount - 1); }

void CWorld::SetHexPlaceName(uint32_t cell, const char* text) {
  if (HexCell* hex = map.Cell(cell)) placeNames.SetHexPlaceName(gameState, *hex, text);
}

void CWorld::SetHexPlaceNameIfOwner(uint32_t cell, int regionNumber, const char* text) {
  HexCell* hex = map.Cell(cell);
  if (hex == nullptr) return;
  // Owner 0 is looked up in record 0, where Reset puts the placeholder, and other owners in
  // playerSlots; an empty slot gives null and the name stays as it was.
  const CRegion* owner = hex->owner == 0 ? regionTable[0].get() : playerSlots[hex->owner];
  if (owner != nullptr && owner->regionNumber == regionNumber) placeNames.SetHexPlaceName(gameState, *hex, text);
}
