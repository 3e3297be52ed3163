#include "world/game_part_walk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/hotspots.h"
#include "world/schedule_place_word.h"
#include "world/stored_route.h"
#include "world/stored_side_rows.h"
#include "world/world.h"

namespace {

namespace layout = stored_layout;

constexpr size_t kTextRecordCount = 256;

SlotBytes TextSlot(const std::string& text) { return {text.data(), static_cast<uint32_t>(text.size())}; }

template <typename T>
const uint8_t* BytesOf(const T& record) {
  return reinterpret_cast<const uint8_t*>(&record);
}

// Every route a unit owns is stored, a finished one and a return route no longer followed too: the
// orders ask whether the unit has a route at all (a speed confirmation recomputes the speed of a unit
// with one), so a loaded unit without the route it had would part from the game that never saved.
// `bytes` holds the stored form until the record is handed over.
SlotBytes RouteSlot(const CUnitPath* path, std::vector<uint8_t>& bytes) {
  if (path == nullptr) return {};
  StoreRoute(*path, bytes);
  return {bytes.data(), static_cast<uint32_t>(bytes.size())};
}

void WalkRegions(CWorld& world, GamePartSink& sink) {
  // The network intake raises a region's command counter under the command-queue lock as a peer's
  // commands arrive; the copy is taken under the same lock so it never meets a half-made write.
  std::lock_guard<std::recursive_mutex> holdQueue(world.commandQueue.Lock());
  sink.Records(layout::kEconomy, BytesOf(*world.economy), 1);
  std::vector<uint8_t> image(kRegionImageSize);
  const CRegion blank;
  for (int slot = 0; slot <= world.HighestSlot(); ++slot) {
    const CRegion* region = world.PlayerRegion(slot);
    if (region == nullptr) region = &blank;
    region->StoreImage(std::span<uint8_t, kRegionImageSize>(image.data(), kRegionImageSize));
    // The ids the world draws itself are counted by the placeholder region.
    if (slot == 0) StoreWordAt(image.data(), offsetof(RegionRecord, unitCounter), world.unitCounter);
    const SlotBytes name = TextSlot(region->name);
    sink.Record(layout::kRegion, image.data(), {&name, 1});
  }
}

constexpr size_t kUnitsAhead = 4;

void PrefetchRecord(const UnitRecord& record) {
  const auto* bytes = reinterpret_cast<const char*>(&record);
  for (size_t at = 0; at < sizeof record; at += 64) __builtin_prefetch(bytes + at);
}

void WalkUnits(CWorld& world, GamePartSink& sink) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  uint32_t ordinal = 0;
  // A unit held back exists only in this machine's working copy until its command's confirmed pass
  // takes it over (or discards it): it is no part of the game that files and peers share.
  const auto kept = [](const CUnitList& unit) {
    return (unit.rec.flags & (unit_flags::kDead | unit_flags::kHeldBack)) == 0;
  };
  // The unit list is walked once: its nodes lie all over the heap.
  std::vector<CUnitList*> stored;
  stored.reserve(world.UnitCount());
  world.ForEachUnit([&](CUnitList& unit) {
    if (kept(unit)) stored.push_back(&unit);
    return true;
  });
  UnitLinkTargets targets;
  targets.reserve(stored.size());
  for (const CUnitList* unit : stored) targets[unit->rec.storedIdentity] = {++ordinal, unit->rec.id};
  sink.UnitTargets(targets);
  std::unordered_map<const CUnitList*, std::pair<uint32_t, uint32_t>> places;  // place and countdown words
  places.reserve(stored.size());
  world.schedules.ForEachEntry(
      [&](const UnitSchedulePlace& place, const UnitScheduleEntry& entry, const UnitScheduleCountdown& countdown) {
        places[entry.unit] = {SchedulePlaceWord(place), ScheduleCountdownWord(countdown)};
      });
  std::vector<uint8_t> routeBytes[2];
  for (size_t i = 0; i < stored.size(); ++i) {
    const CUnitList& unit = *stored[i];
    // The records lie all over the heap: a later one is fetched while this one is handed over.
    if (i + kUnitsAhead < stored.size()) PrefetchRecord(stored[i + kUnitsAhead]->rec);
    const std::array<SlotBytes, 3> slots = {TextSlot(unit.ownedText), RouteSlot(unit.paths[0].get(), routeBytes[0]),
                                            RouteSlot(unit.paths[1].get(), routeBytes[1])};
    UnitRecord record = unit.rec;
    record.stateFlags &= ~kCombatProfileValid;
    const auto place = places.find(&unit);
    record.scheduleSlot = place != places.end() ? place->second.first : 0;
    record.scheduleCountdownSlot = place != places.end() ? place->second.second : 0;
    sink.Record(layout::kUnit, BytesOf(record), slots);
  }
}

void WalkCommands(CWorld& world, GamePartSink& sink) {
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    GameCommandRecord rec = command.rec;
    rec.payloadSize = static_cast<uint32_t>(command.payload.size());
    const SlotBytes payload{command.payload.data(), rec.payloadSize};
    sink.Record(layout::kCommand, BytesOf(rec), {&payload, 1});
    return true;
  });
}

// Region by region, each list newest first, as the lists hold them.
void WalkNews(CWorld& world, GamePartSink& sink) {
  std::lock_guard<std::recursive_mutex> hold(world.news.Lock());
  std::array<uint32_t, 256> counts{};
  for (int region = 0; region < 256; ++region) counts[static_cast<size_t>(region)] = world.news.Count(region);
  sink.Records(layout::kNewsCounts, BytesOf(counts), 1);
  for (int region = 0; region < 256; ++region)
    world.news.ForEachItem(region, [&](CNewsList& item) {
      NewsRecord stored = item.rec;
      std::memset(stored.listLinks, 0, sizeof stored.listLinks);
      const std::array<SlotBytes, kNewsTextCount> texts = {TextSlot(item.definitionText), TextSlot(item.composedText),
                                                           TextSlot(item.offerText)};
      sink.Record(layout::kNewsItem, BytesOf(stored), texts);
      return true;
    });
}

void WalkResearch(CWorld& world, GamePartSink& sink) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kResearch));
  std::array<uint32_t, 256> counts{};
  // An entry held back exists only in this machine's working copy until its confirmed pass.
  for (int region = 0; region < 256; ++region)
    world.ForEachResearchItem(region, [&](CResearchList& item) {
      if (!item.heldBack) ++counts[static_cast<size_t>(region)];
    });
  sink.Records(layout::kResearchCounts, BytesOf(counts), 1);
  for (int region = 0; region < 256; ++region)
    world.ForEachResearchItem(region, [&](CResearchList& item) {
      if (!item.heldBack) sink.Records(layout::kResearchItem, BytesOf(item.rec), 1);
    });
}

void WalkGameData(CWorld& world, GamePartSink& sink) {
  const CGameState& state = world.gameState;
  for (uint32_t i = 0, n = StoredTableCount(state.leaderCount, world.leaders.size()); i < n; ++i) {
    const LeaderRecord& leader = world.leaders[i];
    StoredLeader stored = leader;
    const std::array<SlotBytes, 4> texts = {TextSlot(leader.names[0]), TextSlot(leader.names[1]),
                                            TextSlot(leader.names[2]), TextSlot(leader.names[3])};
    sink.Record(layout::kLeader, BytesOf(stored), texts);
  }
  for (uint32_t i = 0, n = StoredTableCount(state.unitTypeCount, world.unitTypes.size()); i < n; ++i) {
    const UnitType& type = world.unitTypes[i];
    const UnitTypeRecord& stored = type;
    SlotBytes production{};
    if (type.production) production = {type.production->data(), sizeof(UnitProductionRow)};
    const std::array<SlotBytes, 2> slots = {TextSlot(type.name), production};
    sink.Record(layout::kUnitType, BytesOf(stored), slots);
  }
  for (uint32_t i = 0, n = StoredTableCount(state.techCount, world.techs.size()); i < n; ++i) {
    const TechRecord& tech = world.techs[i];
    const StoredTech& stored = tech;
    const std::array<SlotBytes, 2> texts = {TextSlot(tech.name), TextSlot(tech.description)};
    sink.Record(layout::kTech, BytesOf(stored), texts);
  }
  for (uint32_t i = 0, n = StoredTableCount(state.terrainTypeCount, world.terrainTypes.size()); i < n; ++i) {
    const TerrainType& terrain = world.terrainTypes[i];
    const TerrainTypeRecord& stored = terrain;
    const SlotBytes name = TextSlot(terrain.name);
    sink.Record(layout::kTerrain, BytesOf(stored), {&name, 1});
  }
  for (const auto& event : world.eventDefinitions) {
    if (event == nullptr) continue;
    const StoredEvent& stored = *event;
    std::array<SlotBytes, 9> texts;
    for (size_t t = 0; t < texts.size(); ++t) texts[t] = TextSlot(event->texts[t]);
    sink.Record(layout::kEvent, BytesOf(stored), texts);
  }
}

// The three side tables, the training rows and the spotting rows, 128, 128, 128, 30 and 600 rows
// whatever the world holds (a missing row is stored empty).
void WalkSideTables(CWorld& world, GamePartSink& sink) {
  for (size_t i = 0; i < kTreatySlotCount; ++i) {
    const TreatyDefinition row = i < world.treaties.size() ? world.treaties[i] : TreatyDefinition{};
    const StoredTreaty& stored = row;
    const std::array<SlotBytes, 2> texts = {TextSlot(row.name), TextSlot(row.secondText)};
    sink.Record(layout::kTreaty, BytesOf(stored), texts);
  }
  for (size_t i = 0; i < kTreatySlotCount; ++i) {
    const WorldTreatyDefinition row = i < world.worldTreaties.size() ? world.worldTreaties[i] : WorldTreatyDefinition{};
    const StoredWorldTreaty stored = ToStored(row);
    const std::array<SlotBytes, 2> texts = {TextSlot(row.name), TextSlot(row.secondText)};
    sink.Record(layout::kWorldTreaty, BytesOf(stored), texts);
  }
  for (size_t i = 0; i < kWorldVoteCount; ++i) {
    const WorldVoteRow row = i < world.worldVotes.size() ? world.worldVotes[i] : WorldVoteRow{};
    const StoredWorldVote stored{};
    const std::array<SlotBytes, 2> texts = {TextSlot(row.name), TextSlot(row.description)};
    sink.Record(layout::kWorldVote, BytesOf(stored), texts);
  }
  for (const TrainingRow& row : world.training) {
    const StoredTraining stored = ToStored(row);
    const std::array<SlotBytes, 2> texts = {TextSlot(row.name), TextSlot(row.description)};
    sink.Record(layout::kTraining, BytesOf(stored), texts);
  }
  std::array<StoredSpotting, kSpottingRowCount> spotting;
  for (size_t i = 0; i < spotting.size(); ++i) spotting[i] = ToStored(world.spotting[i]);
  sink.Records(layout::kSpotting, BytesOf(spotting), spotting.size());
}

void WalkScenarioRecords(CWorld& world, GamePartSink& sink) {
  // The regions' hotspots, list by list in their order; a retired one (no hex, no owner) is left out,
  // as every walk of a list passes it over. Each goes back into its owner's list when it loads.
  for (int region = 0; region < HotspotBoard::kRegions; ++region)
    world.hotspots.ForEach(region, [&](const CHotspot& hotspot) {
      if (hotspot.rec.owner == 0 || hotspot.rec.position == 0) return;
      HotspotRecord stored = hotspot.rec;
      std::fill(std::begin(stored.listLinks), std::end(stored.listLinks), uint8_t{0});
      sink.Record(layout::kHotspot, BytesOf(stored), {});
    });
  // The 256 text records are stored empty.
  const std::array<uint8_t, 32> emptyTextRecord{};
  for (size_t i = 0; i < kTextRecordCount; ++i) sink.Record(layout::kTextRecord, emptyTextRecord.data(), {});
  world.scheduledActions.ForEach(
      [&](const ScheduledAction& action) { sink.Records(layout::kScheduledAction, BytesOf(action), 1); });
  const CGameState& state = world.gameState;
  for (uint32_t i = 0, n = StoredTableCount(state.theatreCount, world.theatres.size()); i < n; ++i) {
    const TheatreRecord& theatre = world.theatres[i];
    const StoredTheatre& stored = theatre;
    const std::array<SlotBytes, 2> texts = {TextSlot(theatre.name), TextSlot(theatre.secondText)};
    sink.Record(layout::kTheatre, BytesOf(stored), texts);
  }
  for (uint32_t i = 0, n = StoredTableCount(state.theatreAreaCount, world.theatreAreas.size()); i < n; ++i) {
    const TheatreAreaRecord& area = world.theatreAreas[i];
    sink.Record(layout::kTheatreArea, BytesOf(area), {});
  }
}

}  // namespace

uint32_t StoredTableCount(uint32_t headerCount, size_t tableSize) {
  return static_cast<uint32_t>(std::min<size_t>(headerCount, tableSize));
}

size_t EstimatedWalkBytes(CWorld& world) {
  constexpr size_t kSlotsPerRecord = 32;
  constexpr size_t kFixedTables = 1 << 20;  // side tables, counts, text records, theatres and the rest
  const CGameState& state = world.gameState;
  return sizeof(WorldEconomyTable) +
         (static_cast<size_t>(world.HighestSlot()) + 1) * (kRegionImageSize + kSlotsPerRecord) +
         world.UnitCount() * (sizeof(UnitRecord) + kSlotsPerRecord + 2 * 64) +
         StoredTableCount(state.unitTypeCount, world.unitTypes.size()) * (sizeof(UnitTypeRecord) + kSlotsPerRecord) +
         StoredTableCount(state.leaderCount, world.leaders.size()) * (sizeof(StoredLeader) + kSlotsPerRecord) +
         StoredTableCount(state.techCount, world.techs.size()) * (sizeof(StoredTech) + kSlotsPerRecord) +
         StoredTableCount(state.terrainTypeCount, world.terrainTypes.size()) *
             (sizeof(TerrainTypeRecord) + kSlotsPerRecord) +
         StoredTableCount(state.theatreAreaCount, world.theatreAreas.size()) * sizeof(TheatreAreaRecord) + kFixedTables;
}

void WalkGamePart(CWorld& world, GamePartSink& sink) {
  // The simulation lock keeps the simulation thread's own tables (the schedule lists) still.
  std::lock_guard<std::recursive_mutex> holdSimulation(world.Lock(WorldLock::kSimulation));
  std::lock_guard<std::recursive_mutex> holdLoans(world.Lock(WorldLock::kLoans));
  sink.BeginPart(1);
  WalkRegions(world, sink);

  sink.BeginPart(2);
  WalkUnits(world, sink);
  world.ForEachLoan([&](CLoans& loan) { sink.Records(layout::kLoan, BytesOf(loan.rec), 1); });
  WalkCommands(world, sink);
  WalkNews(world, sink);
  WalkResearch(world, sink);
  // Unit groups are not kept beside the world yet; each unit carries its group number itself.
  const std::vector<uint32_t> noGroups(2560);
  sink.Records(layout::kGroupCounts, BytesOf(*noGroups.data()), 1);
  WalkGameData(world, sink);
  WalkSideTables(world, sink);
  WalkScenarioRecords(world, sink);
}
