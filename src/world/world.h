#pragma once
// The world: everything of the game being played or edited. It is created once; loading a map,
// scenario or saved game empties it with Reset and refills it in place, so other parts may keep
// pointers to its members. All mutable game state lives here and in what it owns.
//
// Threads: the window thread loads, resets and saves; the simulation and AI threads read and change
// the world while a game runs. Shared lists are reached only under their lock (world_locks.h); the
// lock order and the rules for each structure are in docs/threads.md.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/grow_array.h"
#include "data/scenario_text_block.h"
#include "world/ai_requests.h"
#include "world/clock_gate.h"
#include "world/command_queue.h"
#include "world/continent_row.h"
#include "world/game_data_records.h"
#include "world/game_shell_port.h"
#include "world/game_state.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/hotspots.h"
#include "world/loans.h"
#include "world/local_hex_view.h"
#include "world/lookup_cache.h"
#include "world/lzo_buffers.h"
#include "world/map_info_block.h"
#include "world/mapx_header.h"
#include "world/mission_row.h"
#include "world/net_slot.h"
#include "world/network_role.h"
#include "world/news_board.h"
#include "world/picture_record.h"
#include "world/place_names.h"
#include "world/region.h"
#include "world/region_factors.h"
#include "world/region_relation_row.h"
#include "world/research_list.h"
#include "world/save_header.h"
#include "world/saved_game_writer.h"
#include "world/saved_view.h"
#include "world/scheduled_action.h"
#include "world/session_saved_game.h"
#include "world/session_settings.h"
#include "world/setup_log.h"
#include "world/spotting_row.h"
#include "world/sync_checksum_tables.h"
#include "world/sys_command_queue.h"
#include "world/terrain_type.h"
#include "world/theatre_records.h"
#include "world/training_row.h"
#include "world/treaty_definition.h"
#include "world/type_slot_table.h"
#include "world/unit.h"
#include "world/unit_schedule.h"
#include "world/unit_speed_constants.h"
#include "world/unit_type.h"
#include "world/world_locks.h"
#include "world/world_support.h"
#include "world/world_vote.h"

inline constexpr int kRegionTableSize = 1024;
inline constexpr int kPlayerSlotCount = 256;
inline constexpr uint32_t kRegionIdLimit = 12900;  // region ids run 1..12,899
inline constexpr uint32_t kUnitTypeCapacity = 22000;
inline constexpr uint32_t kLeaderCapacity = 2400;
inline constexpr uint32_t kTechCapacity = 2048;
inline constexpr uint32_t kTerrainTypeCount = 256;
inline constexpr uint32_t kEventDefinitionCapacity = 1500;

class CWorld {
 public:
  CWorld();
  ~CWorld();
  CWorld(const CWorld&) = delete;
  CWorld& operator=(const CWorld&) = delete;

  // ---- Life cycle -------------------------------------------------------------------------------
  // Empties the world before a load and gives every table its default capacity. The session block
  // stays: a load keeps the settings the session was started with.
  void Reset();
  // A fresh game-state block: version 302, created now, dates from today, one day per batch.
  void InitGamHeader();
  // Frees the regions and everything of the game that refers to them: units, loans, research items,
  // queued commands, scheduled actions, events, place names, the treaty, vote, continent, training
  // and spotting tables and the region rows.
  void FreeRegions();
  void FreeMap();
  void FreeLeaders();
  void FreeTerrainTypes();
  void FreeTechTable();
  void FreeUnitTypes();
  // Clears the session block as one: the session settings (back to an empty record of message
  // 0x20003, their texts freed), the region-id index, the map information and the lookup caches.
  // Filling the settings from the player's options again is the caller's next step.
  void FreeRecord208();
  // Turns the records of a loaded scenario (newGame) or saved game into a consistent game: defaults,
  // player slots, hex owners, unit types, links and places. Every data error it repairs is written
  // to setupLog. Runs on the window thread before the simulation starts.
  void SetupLoadedScenario(bool newGame);

  std::recursive_mutex& Lock(WorldLock lock) { return locks_[lock]; }
  // The lock if it is free at once, else none: a frame or a refresh never waits for a tick.
  std::unique_lock<std::recursive_mutex> TryLock(WorldLock lock) {
    return std::unique_lock<std::recursive_mutex>(locks_[lock], std::try_to_lock);
  }

  // ---- Map ----------------------------------------------------------------------------------------
  // Sets the map's size and flags in the header and allocates a cleared map of that size.
  void AllocateMap(uint32_t width, uint32_t height, uint32_t mapFlags);

  // Unit chains on hexes, kept in ascending id order. Insertion and removal take the hex-chain lock;
  // readers walk without it. Out-of-range cells are refused.
  bool InsertUnitOnHex(uint32_t cell, CUnitList& unit);
  uint32_t RemoveUnitFromHex(uint32_t cell, CUnitList& unit);
  // After a unit standing in a chain changed hands or type: its cell's summary of owners is taken
  // again from the chain (a structure's owner is left out).
  void NoteNewOwnerOnHex(const CUnitList& unit);
  // Links a unit that is not dead, has a type (an emptied structure's type 0 too), no carrier and a
  // place on the map into its hex's chain, as the set-up of a loaded game does; true when it stands
  // in a chain.
  bool LinkUnitToItsHex(CUnitList& unit);
  // The same for every unit, the cells' occupancy and city bits left as they are: a loaded saved
  // game's chains, which the file does not carry (its map carries the bits).
  void LinkUnitsToHexChains();
  uint32_t AddHexUnitCounter(uint32_t cell, int counter, int delta);
  bool SetHexUnitByte(uint32_t cell, bool confirmed, uint32_t value, uint8_t positionByte);
  template <typename Visit>
  void ForEachUnitOnHex(uint32_t cell, Visit&& visit) {
    std::atomic<CUnitList*>* head = map.ChainHead(cell);
    if (head == nullptr) return;
    for (CUnitList* unit = head->load(std::memory_order_acquire); unit != nullptr;
         unit = unit->nextOnHex.load(std::memory_order_acquire)) {
      if (!visit(*unit)) return;
    }
  }

  void SetHexPlaceName(uint32_t cell, const char* text);
  // Sets the name only when the cell's owner (0 standing for region-table entry 0) is that region.
  void SetHexPlaceNameIfOwner(uint32_t cell, int regionNumber, const char* text);
  // On the thread that names hexes (the simulation thread while a game runs); other threads take
  // PlaceNameText's copy.
  const char* PlaceName(uint16_t index) const { return placeNames.Name(gameState, index); }
  std::string PlaceNameText(uint16_t index) const { return placeNames.NameCopy(gameState, index); }

  // ---- Regions ------------------------------------------------------------------------------------
  CRegion* RegionRecordAt(int recordIndex) {
    return recordIndex >= 0 && recordIndex < kRegionTableSize ? regionTable[recordIndex].get() : nullptr;
  }
  CRegion* PlayerRegion(int slot) { return slot >= 0 && slot < kPlayerSlotCount ? playerSlots[slot] : nullptr; }
  // Puts a region record at a record index (1..1,023), freeing the record it replaces.
  CRegion* SetRegionRecord(int recordIndex, std::unique_ptr<CRegion> region);
  // The highest player slot in use, N, kept within the table.
  int HighestSlot() const;

  CRegion* FindRegionById(uint32_t id);
  // Gives player slots to the regions that the loaded scenario defines; true when slot 1 is in use.
  bool RelinkPlayerRegions();
  // 1 plus the number of active regions (slots 1..N) whose field beats `value`.
  int CountRegionsAbove(float RegionRecord::*field, float value, bool lowerIsBetter);
  // 2 x the larger of world-market row p's current price and its full cost (0 for a row outside).
  float GetProductPriceFactor(int p) const;

  // Recomputes the effect factors of the active regions from the technologies they know, and sets
  // the effect-flag bits those technologies give. The rows of other slots become 1.0. Runs after a
  // load and each day on every machine alike.
  void ResetRegionFactors();
  // Prices the world market after a load: each product row's price and previous price become margin
  // x full cost, the placeholder region's product rows take the base and full costs, and the world
  // inflation factor becomes 1.0.
  void InitRegionFactors();

  // ---- Units --------------------------------------------------------------------------------------
  // Enters a unit in the unit list (ascending id, equal ids in arrival order) and gives it a fresh
  // stored identity.
  CUnitList* AddUnit(std::unique_ptr<CUnitList> unit);
  // Takes the units of a file into the world: their memory-only slots are cleared, their types
  // looked up, each gets a fresh identity, and their unit links are re-resolved from the file's
  // identities (a link that names no unit of the file becomes 0).
  void AdoptLoadedUnits(std::vector<std::unique_ptr<CUnitList>> units);
  // Takes the unit off its hex and out of its schedule list, forgets it in the caches and frees it at
  // once: for records no game pass has seen (a discarded working-pass record, the start's and the
  // editor's removals). A unit leaving a running game goes through RemoveUnitFromGame instead.
  void RemoveUnit(CUnitList* unit);
  // Flags the unit dead and forgets it in the lookup cache: from now on no handle resolves to it. The
  // record stays allocated until ReclaimDeadUnits. Takes the units lock.
  void RetireUnit(CUnitList& unit);
  // Frees the dead records that no chain and no schedule list holds, unless a reader (UnitReadHold)
  // is inside, in which case they wait for a later call. Simulation thread, at the start of a tick,
  // where no turn or pass holds a unit. Returns the number freed. Its cost follows the units retired
  // since, not the units in play (every record is looked at only after units were added).
  size_t ReclaimDeadUnits();
  // The live unit of that identity; null for 0, an unknown identity or a dead unit.
  CUnitList* UnitByIdentity(uint32_t identity);
  // Every record of the unit list, dead ones awaiting reclamation included.
  size_t UnitCount();

  // Held by a thread that walks hex chains or keeps unit pointers without the units lock (the map
  // frame): while any is held, dead records are not freed. Holds nest.
  class UnitReadHold {
   public:
    explicit UnitReadHold(CWorld& world) : world_(world) { world_.unitReaders_.fetch_add(1); }
    ~UnitReadHold() { world_.unitReaders_.fetch_sub(1); }
    UnitReadHold(const UnitReadHold&) = delete;
    UnitReadHold& operator=(const UnitReadHold&) = delete;

   private:
    CWorld& world_;
  };
  template <typename Visit>
  void ForEachUnit(Visit&& visit) {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kUnits));
    for (auto& [id, unit] : units_)
      if (!visit(*unit)) return;
  }

  CUnitList* FindUnitById(uint32_t id);
  CResearchList* FindResearchItemById(uint32_t id);
  CLoans* FindLoanById(uint32_t id);

  // Visit the loans in list order, or one region's research items (0..255), under their lock.
  template <typename Visit>
  void ForEachLoan(Visit&& visit) {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kLoans));
    for (auto& loan : loans_) visit(*loan);
  }
  template <typename Visit>
  void ForEachResearchItem(int regionNumber, Visit&& visit) {
    std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kResearch));
    for (auto& item : researchLists_[static_cast<uint8_t>(regionNumber)]) visit(*item);
  }

  // Enters an item in its region's list in ascending id order, an equal id after those listed.
  CResearchList* AddResearchItem(std::unique_ptr<CResearchList> item);
  void RemoveResearchItem(CResearchList* item);
  CLoans* AddLoan(std::unique_ptr<CLoans> loan);
  void RemoveLoan(CLoans* loan);

  // ---- Members ------------------------------------------------------------------------------------
  MapxHeader header{};
  CGameState gameState{};
  // The game speed's changes and the session threads' wake-up (world/clock_gate.h): every change of
  // gameState.gameSpeed while a session may run goes through it.
  ClockGate clockGate;
  CRegion* localRegion = nullptr;
  CRegion* placeholderRegion = nullptr;  // entry 0 of both region tables

  // The scenario's game data. Filled on the window thread while loading; read-only while a game runs.
  std::vector<UnitType> unitTypes;
  std::vector<TerrainType> terrainTypes;
  std::vector<TechRecord> techs;
  std::vector<LeaderRecord> leaders;
  std::vector<PictureRecord> pictures;  // "PICNUMS", 1..1,023: the unit pictures and their meshes
  std::vector<std::unique_ptr<EventDefinition>> eventDefinitions;  // by id
  // The three side tables, 128 rows each.
  std::vector<TreatyDefinition> treaties;            // "RTREATIES", "RTREATIESTEXT", 1..127
  std::vector<WorldTreatyDefinition> worldTreaties;  // "WTREATIES", "WTREATIESTEXT", 1..127
  std::vector<WorldVoteRow> worldVotes;              // "WMVOTES", "WMVOTESTEXT", 0..127
  std::vector<uint8_t> records608;                   // 256 x 608 bytes by region number: the prepared diplomatic offers
  std::vector<uint8_t> buffer1024;
  std::array<ContinentRow, kContinentCount> continents{};  // "CONTINENTS", 1..15
  std::array<TrainingRow, kTrainingRowCount> training{};   // "TRAINING", "TRAININGTEXT", 1..29; missions 0..19
  std::array<SpottingRow, kSpottingRowCount> spotting{};   // "SPOTTING", 0..599
  CGrowArray regionTechs{sizeof(uint32_t)};                // "REGIONTECHS": RegionIdPair::Packed
  CGrowArray regionUnitDesigns{sizeof(uint32_t)};          // "REGIONUNITDESIGNS": RegionIdPair::Packed
  CGrowArray regionRelations{sizeof(RegionRelationRow)};   // "CVPREL": starting relations
  std::vector<TheatreRecord> theatres;
  std::vector<TheatreAreaRecord> theatreAreas;
  TypeSlotTable typeSlots{};  // cleared when a scenario or saved game is set up
  std::unique_ptr<WorldEconomyTable> economy;
  RegionFactorTable regionFactors;     // by player slot, recomputed by ResetRegionFactors
  WorldSupport support;                // recomputed each day from the confirmed state
  std::vector<uint8_t> fogOfWarHexes;  // one sight byte per hex, made by the fog-of-war pass
  ScenarioTextBlock scenarioTexts;     // emptied when a scenario or a saved game is loaded
  uint32_t unitCounter = 0;            // the running counter of the ids the world draws itself
  // An id for a record the world makes itself (order-of-battle units, links): the id-issuing
  // region's number in the top byte, 0x800000 and the running counter after increment below.
  uint32_t DrawObjectId();
  // Changes that the scenario makes at given ticks ("SEVENTS"), in due-tick order. Filled while
  // loading; then used by the simulation thread only.
  ScheduledActionList scheduledActions;
  // This machine's own end of game: the loss outcome when its player's region was defeated while the
  // game goes on for the others (0 = none). Not part of the shared game state.
  uint32_t localOutcome = 0;
  // The region whose land this machine's player conquered and may now decide about (game event 96;
  // 0 = none). Written by the simulation thread, read by the interface. Not part of the shared game
  // state.
  std::atomic<int> conquestOffered{0};

  HexMap map;
  LocalHexView localHexView;  // this machine's own counts of the daily hex pass; never stored
  PlaceNameTable placeNames;
  bool mapEditing = false;  // the map editor is open: units leave the occupancy bits alone
  // Where loading and set-up report the data errors they repair: the session log through the port,
  // unless a test puts a collector here.
  SetupLog* setupLog = &sessionLog_;

  std::array<std::unique_ptr<CRegion>, kRegionTableSize> regionTable;  // by record index
  std::array<CRegion*, kPlayerSlotCount> playerSlots{};                // by region number
  std::unique_ptr<CRegion> spareRegion;

  std::array<NetSlot, kNetSlotCount> netSlots{};
  // The setting words each player reported for its region, by region number (system command 108).
  std::array<PlayerSettingWords, kPlayerSlotCount> playerSettings{};
  // The regions whose player settings have come (before their player's entry of the game, the ones
  // entering copies into the regions).
  RegionSet playerSettingsReceived;
  UnitScheduleTables schedules;  // used by the simulation thread only
  UnitSpeedConstants unitSpeed;
  HexRouteSearch routeSearch;  // the route search's reused storage; simulation thread only

  LzoBuffers lzo;
  // The automatic save's compression and disk write, beside the game (joined by a reset and the
  // world's end as well).
  SavedGameWriter savedGameWriter;

  // The header of the saved game last written or loaded, and the 16 region records a saved game
  // carried for the session start (empty when it carried none).
  SaveHeader saveHeader{};
  std::vector<uint8_t> storedRegionRecords;
  // Where the map view looks, as the window thread publishes it for the next save; and the view the
  // saved game last loaded was left on, until the game's first screen takes it (none after a reset).
  ViewToSave viewToSave;
  SavedView loadedView;
  // The local region's whole record as the last day's end found it (the interface compares against it
  // and shows it while the end of day runs). Stored under the local region's working-copy lock; sized
  // from the start, so storing it never moves it while the window thread reads it under that lock.
  std::vector<uint8_t> previousDayRecord = std::vector<uint8_t>(kRegionImageSize);

  // This machine's part in a network session: its multiplayer and host flags, its network slot and
  // the host's player. A world plays alone with a role of its own; the program points its one world
  // at the role of its one network object, and a test may give each world a role of its own. Set
  // before the game's threads start.
  NetworkRole* net = &ownNetworkRole_;
  NetworkRole& Net() const { return *net; }

  // What the simulation asks of the shell above it (world/game_shell_port.h): a port that does
  // nothing until the program, or a test, sets another (nullptr sets that one again). Set before the
  // game's threads start; the port outlives them.
  GameShellPort& Port() const { return *port_; }
  void SetPort(GameShellPort* port) { port_ = port != nullptr ? port : &nullPort_; }

  // The session block, cleared as one by FreeRecord208 (the lookup caches below belong to it too).
  // Changed on the window thread while no game runs, and replaced by the copies a peer receives.
  SessionSettings sessionSettings{};  // the session's rules and the scenario's settings
  std::vector<uint16_t> regionIdIndex = std::vector<uint16_t>(kRegionIdLimit);  // id -> record index
  std::vector<uint8_t> regionIdPresent = std::vector<uint8_t>(kRegionIdLimit);  // ids the scenario defines
  MapInfoBlock mapInfo{};
  // The sync check's tables of the last day's end on this machine (simulation thread).
  SyncChecksumTables syncChecksums;
  std::string saveName;  // the name the game was last saved under (at most 99 characters)
  // The saved game a network session resumes, from the host (not reset with the world: a load
  // resets the world and then reads these bytes).
  SessionSavedGame sessionSavedGame;

 private:
  WorldLockSet locks_;
  NetworkRole ownNetworkRole_;
  NullGameShellPort nullPort_;
  GameShellPort* port_ = &nullPort_;
  SessionSetupLog sessionLog_{*this};

 public:
  // The regions' pending AI requests and request lists (world/ai_requests.h): records under lock 13,
  // lists under lock 12.
  AiRequestBoard aiRequests{Lock(WorldLock::kPooledRecords), Lock(WorldLock::kRequestLists)};
  // The regions' hotspot lists (world/hotspots.h), under lock 13.
  HotspotBoard hotspots{Lock(WorldLock::kPooledRecords)};
  // Game commands waiting for their due tick (regions/command_queue.h), under lock 0.
  CCommandQueue commandQueue{Lock(WorldLock::kCommandQueue)};
  // Work for the window thread (regions/sys_command_queue.h), under lock 1.
  CSysCommandQueue sysCommandQueue{Lock(WorldLock::kSystemCommands)};
  // The regions' news lists and the status lines (regions/news_board.h), under lock 6.
  NewsBoard news{Lock(WorldLock::kNews)};

 private:
  uint32_t DrawIdentity();
  // Empties every hex chain; the units stay in the unit list.
  void DetachUnitsFromMap();

  // Guarded by the units lock.
  std::multimap<uint32_t, std::unique_ptr<CUnitList>> units_;
  std::unordered_map<uint32_t, CUnitList*> unitsByIdentity_;
  // The identities of units retired since the last reclaim that still wait for it. Records that
  // came in dead (a game's set-up marks some, a saved game may hold some) are found by one walk of
  // every record at the reclaim after they were added.
  std::vector<uint32_t> retiredIdentities_;
  bool unitsAddedSinceReclaim_ = true;
  uint32_t nextIdentity_ = 1;
  std::atomic<int> unitReaders_{0};  // UnitReadHold holds
  // Research lists by region number (the top byte of an item id), guarded by the research lock;
  // the loans list, guarded by the loans lock.
  std::array<std::vector<std::unique_ptr<CResearchList>>, 256> researchLists_;
  std::vector<std::unique_ptr<CLoans>> loans_;

  LookupCache<CUnitList> unitCache_;
  LookupCache<CResearchList> researchCache_;
  LookupCache<CLoans> loanCache_;
};
