/*
 * Rebuilds a world from the bytes of a game part: a CGameState header, four packed parts and a
 * packed string block. LoadGamePart resets the world and copies the header in; FillWorld checks
 * its ranges, locates the stored parts, and unpacks the strings and the regions before the place
 * names and the long second part. GamePartReader walks one cursor through each unpacked part,
 * taking record counts from the header, from fixed constants or from count tables in the part, so
 * the order of its calls is the file format. Texts and nested data reach the records through their
 * slots in the string block. A step that returns false ends the load with a second reset and
 * kResultFail, so a half-filled world never reaches the caller.
 */
#include "sim/game_part_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/debug_trace.h"
#include "platform/file_functions.h"
#include "data/number_text.h"
#include "regions/command_intake.h"
#include "world/game_part_writer.h"
#include "world/hotspots.h"
#include "world/part_cursor.h"
#include "world/schedule_place_word.h"
#include "world/stored_route.h"
#include "world/stored_side_rows.h"
#include "world/string_block.h"
#include "world/world.h"

namespace {

namespace layout = stored_layout;

// Upper limit on sizes that come from the file, tested before memory is claimed for them.
constexpr uint64_t kLargestPart = kMaxWholeFileBytes;
constexpr uint32_t kUnitPendingBit = 0x40000000;
constexpr uint32_t kEmptyPlaceNameBlock = 262144;
constexpr size_t kTextRecordCapacity = 256;
// The group count table runs in steps of ten entries, so an entry's remainder by ten is its group
// number.
constexpr uint32_t kGroupsPerSlot = 10;
// Added to twice the unit count, so even a game with few units can restore lists with long runs of
// free entries.
constexpr uint64_t kSpareScheduleEntries = 1024;

// The stored parts of a game part, each checked to lie inside the image.
struct PartSpans {
  // Views into the caller's image, good only while it lives. In order they hold the economy and
  // regions, the sections of units and other records, the place-name offsets and the place-name
  // text.
  std::span<const uint8_t> parts[4];
  std::span<const uint8_t> strings;
};

// The five stored blocks lie end to end from `part1Offset`, so each start is the sum of the sizes
// before it. Because each size is checked against what is left before it is added, `at` never
// passes the end of the image.
bool LocateParts(const CGameState& state, std::span<const uint8_t> image, PartSpans& spans) {
  uint64_t at = state.part1Offset;
  // The first part may not overlap the header; a gap after the header is accepted.
  if (at < sizeof(CGameState)) return false;
  const uint32_t sizes[5] = {state.storedPartSizes[0], state.storedPartSizes[1], state.storedPartSizes[2],
                             state.storedPartSizes[3], state.stringBlockStoredSize};
  for (int part = 0; part < 5; ++part) {
    // The first test must come first: with `at` beyond the image the unsigned subtraction would
    // wrap to a huge remainder. With 1,000 bytes and `at` at 900, a size of 100 passes and 101 is
    // refused.
    if (at > image.size() || sizes[part] > image.size() - at) return false;
    const std::span<const uint8_t> span = image.subspan(static_cast<size_t>(at), sizes[part]);
    if (part < 4) spans.parts[part] = span;
    else spans.strings = span;
    at += sizes[part];
  }
  return true;
}

// The length derives from header fields, so it is held to kLargestPart before the resize;
// otherwise a damaged header could ask for an enormous allocation.
bool Unpack(std::span<const uint8_t> stored, uint64_t length, std::vector<uint8_t>& out) {
  if (length > kLargestPart) return false;
  out.resize(static_cast<size_t>(length));
  return DecompressPart(stored.data(), stored.size(), out.data(), out.size()) == kResultOk;
}

// Reads `count` records of a kind and hands each, its slots taken, to `adopt`.
template <typename Adopt>
bool ReadRecords(PartCursor& cursor, const StringBlockReader& strings, const RecordLayout& kind, uint64_t count,
                 Adopt&& adopt) {
  // All the records are claimed at once, so a count the part cannot hold fails before the first
  // record is adopted.
  const uint8_t* bytes = cursor.Take(count, kind.size);
  if (bytes == nullptr) return false;
  std::vector<uint8_t> record(kind.size);
  std::vector<std::string> slots;
  for (uint64_t i = 0; i < count; ++i) {
    // The slots are taken from a copy, as the part's own bytes are read-only here. The next record
    // overwrites this buffer, so `adopt` must copy whatever it keeps.
    std::memcpy(record.data(), bytes + i * kind.size, kind.size);
    if (!strings.TakeSlots(kind, record.data(), slots)) return false;
    // A false from `adopt` refuses the whole file. To drop just one record it returns true without
    // storing anything.
    if (!adopt(record.data(), slots)) return false;
  }
  return true;
}

// A table of 256 (or 2,560) counts followed by that many records in all.
bool ReadCounts(PartCursor& cursor, const RecordLayout& counts, std::vector<uint32_t>& out, uint64_t& total) {
  // The layout's byte size gives the number of counts: 1,024 bytes make 256 of them.
  out.resize(counts.size / sizeof(uint32_t));
  const uint8_t* bytes = cursor.Take(1, counts.size);
  if (bytes == nullptr) return false;
  std::memcpy(out.data(), bytes, counts.size);
  total = 0;
  // Summed in 64 bits, so large 32-bit counts cannot wrap to a small total that would pass the
  // later size check.
  for (uint32_t count : out) total += count;
  return true;
}

// Every loaded unit back at the entry of the schedule list that its record names, so that the lists
// keep their members and order (free entries included) through a save. A place taken twice, in no
// list, or far beyond what the file's units could have left behind goes to the first free entry of
// its list instead; only so many free entries are made in all as the file has units, twice over.
// Each keeps the countdown its record stores, or starts due when the record stores none.
struct StoredSchedule {
  // Not owned; the unit must already be held by the world when the places are restored.
  CUnitList* unit;
  uint32_t placeWord;
  uint32_t countdownWord;
};

void RestoreSchedulePlaces(CWorld& world, const std::vector<StoredSchedule>& placed) {
  struct Placed {
    UnitSchedulePlace place;
    CUnitList* unit;
  };
  std::vector<Placed> units;
  // A word that names no place leaves its unit out of the placing; the countdown loop at the end
  // still covers it.
  for (const StoredSchedule& stored : placed)
    if (const std::optional<UnitSchedulePlace> place = SchedulePlaceOfWord(stored.placeWord))
      units.push_back({*place, stored.unit});
  const auto listOf = [](const UnitSchedulePlace& place) { return std::tuple(place.table, place.region, place.kind); };
  // Sorted by list and then by index, each list grows from its front, and a unit is charged only
  // for the entries between the list's end and its own place. The stable sort keeps file order
  // among equals, so of two units naming one place the earlier in the file is tried first.
  std::stable_sort(units.begin(), units.end(), [&](const Placed& a, const Placed& b) {
    return std::tuple(listOf(a.place), a.place.index) < std::tuple(listOf(b.place), b.place.index);
  });
  // The budget is shared by all lists: 100 units allow 2 * 100 + 1,024 = 1,224 new entries.
  uint64_t spareEntries = 2 * static_cast<uint64_t>(placed.size()) + kSpareScheduleEntries;
  for (const Placed& entry : units) {
    const UnitSchedulePlace& place = entry.place;
    UnitScheduleList& list = *world.schedules.List(place.table, place.region, place.kind);
    // Entries the list must gain to reach the index, the unit's own included. Indexes 0, 3 and 5
    // in an empty list make 1, 3 and 2 entries, six in all; an index inside the list makes none.
    const uint64_t made = place.index >= list.Count() ? place.index - list.Count() + 1 : 0;
    // The budget is tested before AddAt, so an absurd index from the file is refused without first
    // growing the list to reach it.
    if (made <= spareEntries && list.AddAt(*entry.unit, place.index) != nullptr) {
      spareEntries -= made;
      continue;
    }
    DebugTrace("unit %08X: schedule place %u of list %d/%d/%d refused\n", entry.unit->rec.id, place.index, place.table,
               place.region, place.kind);
    // The fallback is not charged to the budget, since it adds one unit and no run of free
    // entries.
    list.Add(*entry.unit);
  }
  // Runs over `placed` rather than `units`, so units without a schedule place get their countdown
  // too. A unit for which ScheduleCountdownOf gives null is skipped.
  for (const StoredSchedule& stored : placed)
    if (UnitScheduleCountdown* countdown = ScheduleCountdownOf(*stored.unit))
      *countdown = ScheduleCountdownOfWord(stored.countdownWord).value_or(UnitScheduleCountdown{});
}

template <typename T>
void CopyStored(T& target, const uint8_t* bytes) {
  // The target's type sets how many bytes are copied. Callers therefore cast a row to its stored
  // base first, which leaves the strings and pointers of the full row untouched; copying over
  // those would corrupt them. T must be trivially copyable.
  std::memcpy(&target, bytes, sizeof(T));
}

class GamePartReader {
 public:
  // Keeps references only: the world and the string reader must outlive this object.
  GamePartReader(CWorld& world, const StringBlockReader& strings) : world_(world), strings_(strings) {}

  // Has to run before Sections, whose commands and hotspots refer to regions by number. The
  // highest slot is inclusive, so a value of 5 reads six regions into slots 0 to 5.
  bool Regions(std::span<const uint8_t> part1) {
    const CGameState& state = world_.gameState;
    PartCursor cursor(part1);
    const uint8_t* economy = cursor.Take(1, sizeof(WorldEconomyTable));
    if (economy == nullptr) return false;
    CopyStored(*world_.economy, economy);
    int slot = 0;
    const bool read = ReadRecords(cursor, strings_, layout::kRegion, static_cast<uint64_t>(state.highestSlot) + 1,
                                  [&](const uint8_t* bytes, std::vector<std::string>& texts) {
                                    auto region = std::make_unique<CRegion>();
                                    region->LoadImage(std::span<const uint8_t, kRegionImageSize>(bytes, kRegionImageSize));
                                    // The stored network slot is not carried into the loaded game.
                                    region->netSlot = 0;
                                    region->name = std::move(texts[0]);
                                    world_.regionTable[static_cast<size_t>(slot)] = std::move(region);
                                    // The region table owns the region; the player slot is a plain
                                    // pointer to the same object, so the two must be changed
                                    // together.
                                    world_.playerSlots[static_cast<size_t>(slot)] = world_.regionTable[static_cast<size_t>(slot)].get();
                                    ++slot;
                                    return true;
                                  });
    if (!read || !cursor.AtEnd()) return false;
    // Slot 0 is there whatever the file holds, because FillWorld has already refused a negative
    // highest slot.
    world_.placeholderRegion = world_.playerSlots[0];
    // The world's unit counter is kept in the record of the region in slot 0.
    world_.unitCounter = world_.placeholderRegion->unitCounter;
    return true;
  }

  // The sections have no markers: each starts where the one before left the cursor, so reordering
  // these calls misreads everything after. The chain stops at the first failure, and bytes left
  // over at the end refuse the part. Units must come before Groups, which looks its members up by
  // id.
  bool Sections(std::span<const uint8_t> part2) {
    PartCursor cursor(part2);
    return Units(cursor) && Loans(cursor) && Commands(cursor) && News(cursor) && Research(cursor) &&
           Groups(cursor) && ExtraBlob(cursor) && GameData(cursor) && SideTables(cursor) && ScenarioRecords(cursor) &&
           cursor.AtEnd();
  }

 private:
  bool Units(PartCursor& cursor) {
    // Collected here first, so a record that fails midway frees the units read so far and the
    // world has adopted none.
    std::vector<std::unique_ptr<CUnitList>> units;
    std::vector<StoredSchedule> places;  // each unit's stored schedule place and countdown
    const bool read = ReadRecords(cursor, strings_, layout::kUnit, world_.gameState.unitCount,
                                  [&](const uint8_t* bytes, std::vector<std::string>& slots) {
                                    auto unit = std::make_unique<CUnitList>();
                                    unit->LoadImage(std::span<const uint8_t, kUnitImageSize>(bytes, kUnitImageSize));
                                    // A dead unit is counted in the header and its record is
                                    // consumed, but it is neither kept nor given a schedule place.
                                    if ((unit->rec.flags & unit_flags::kDead) != 0) return true;
                                    unit->ownedText = std::move(slots[0]);
                                    for (int route = 0; route < 2; ++route)
                                      unit->paths[route] = LoadStoredRoute(slots[1 + static_cast<size_t>(route)]);
                                    // Clears this one bit whatever the file stored; the other
                                    // state flags are kept.
                                    unit->rec.stateFlags &= ~kUnitPendingBit;
                                    places.push_back(
                                        {unit.get(), unit->rec.scheduleSlot, unit->rec.scheduleCountdownSlot});
                                    units.push_back(std::move(unit));
                                    return true;
                                  });
    if (!read) return false;
    // `places` points at the unit objects and not into this vector, so its pointers stay good when
    // ownership moves. The places are restored afterwards, once the world holds the units.
    world_.AdoptLoadedUnits(std::move(units));
    RestoreSchedulePlaces(world_, places);
    return true;
  }

  bool Loans(PartCursor& cursor) {
    return ReadRecords(cursor, strings_, layout::kLoan, world_.gameState.loanCount,
                       [&](const uint8_t* bytes, std::vector<std::string>&) {
                         auto loan = std::make_unique<CLoans>();
                         CopyStored(loan->rec, bytes);
                         world_.AddLoan(std::move(loan));
                         return true;
                       });
  }

  // Queued in a multiplayer session too: every machine loads the same game with the same commands due.
  bool Commands(PartCursor& cursor) {
    return ReadRecords(cursor, strings_, layout::kCommand, world_.gameState.queuedCommandCount,
                       [&](const uint8_t* bytes, std::vector<std::string>& slots) {
                         auto command = std::make_unique<CGameCommand>();
                         CopyStored(command->rec, bytes);
                         // An oversized payload refuses the whole file, unlike a command the
                         // intake turns down, which is merely dropped.
                         if (command->rec.payloadSize > kMaxCommandPayload) return false;
                         // The message type and size are set from the constants rather than taken
                         // from the file, so the queued command carries the values this program
                         // uses.
                         command->rec.messageType = kGameCommandMessageType;
                         command->rec.messageSize = kGameCommandRecordSize;
                         command->payload.assign(slots[0].begin(), slots[0].end());
                         // A command the intake refuses (no such region, a bad sequence) is dropped there.
                         EnqueueReceivedCommand(world_, std::move(command));
                         return true;
                       });
  }

  // Each region's items at the end of its list, in file order; a composed text longer than any that
  // delivery makes refuses the file.
  bool News(PartCursor& cursor) {
    std::vector<uint32_t> counts;
    uint64_t total = 0;
    if (!ReadCounts(cursor, layout::kNewsCounts, counts, total)) return false;
    // The records carry no region of their own; it follows from the counts. With counts 0, 2, 1
    // the first two items go to region 1 and the third to region 2, empty regions being stepped
    // over. The step cannot run past the table, because `total` is the sum of the same counts and
    // a record is left only while some count is.
    size_t region = 0;
    uint32_t leftInRegion = counts[0];
    return ReadRecords(cursor, strings_, layout::kNewsItem, total,
                       [&](const uint8_t* bytes, std::vector<std::string>& texts) {
                         while (leftInRegion == 0) leftInRegion = counts[++region];
                         --leftInRegion;
                         if (texts[1].size() > kNewsTextChars) return false;
                         auto item = std::make_unique<CNewsList>();
                         CopyStored(item->rec, bytes);
                         // Links stored in the file mean nothing in this list, so they are cleared
                         // before the item is linked in.
                         std::memset(item->rec.listLinks, 0, sizeof item->rec.listLinks);
                         item->definitionText = std::move(texts[0]);
                         item->composedText = std::move(texts[1]);
                         item->offerText = std::move(texts[2]);
                         return world_.news.LinkAtTail(static_cast<int>(region), std::move(item)) != nullptr;
                       });
  }

  bool Research(PartCursor& cursor) {
    // Only the sum of these counts is used; each item is handed to the world without the index of
    // its count.
    std::vector<uint32_t> counts;
    uint64_t total = 0;
    return ReadCounts(cursor, layout::kResearchCounts, counts, total) &&
           ReadRecords(cursor, strings_, layout::kResearchItem, total,
                       [&](const uint8_t* bytes, std::vector<std::string>&) {
                         auto item = std::make_unique<CResearchList>();
                         CopyStored(item->rec, bytes);
                         world_.AddResearchItem(std::move(item));
                         return true;
                       });
  }

  // Each member found gets its group number; a member that no unit has is passed over.
  bool Groups(PartCursor& cursor) {
    std::vector<uint32_t> counts;
    uint64_t total = 0;
    if (!ReadCounts(cursor, layout::kGroupCounts, counts, total)) return false;
    // The members are bare 32-bit ids and not records, so they are taken from the cursor directly.
    const uint8_t* ids = cursor.Take(total, sizeof(uint32_t));
    if (ids == nullptr) return false;
    // Runs on across all entries, since the ids of one entry follow those of the one before.
    size_t at = 0;
    for (size_t entry = 0; entry < counts.size(); ++entry) {
      for (uint32_t i = 0; i < counts[entry]; ++i, ++at) {
        CUnitList* unit = world_.FindUnitById(LoadWordAt(ids, static_cast<uint32_t>(at * sizeof(uint32_t))));
        // Entry 37 gives group 7. A unit listed more than once ends with the group of its last
        // listing.
        if (unit != nullptr) unit->rec.groupNumber = static_cast<uint8_t>(entry % kGroupsPerSlot);
      }
    }
    return true;
  }

  bool ExtraBlob(PartCursor& cursor) {
    const CGameState& state = world_.gameState;
    if ((state.fileFlags & game_file_flags::kExtraBlobPresent) == 0) return true;
    // The header field holds the blob's size in this case. The bytes are not kept, but the cursor
    // must move past them or GameData would start in the wrong place.
    return cursor.Take(1, state.cellCountOrBlobSize) != nullptr;
  }

  template <typename Row, typename Adopt>
  bool Table(PartCursor& cursor, const RecordLayout& kind, uint32_t count, std::vector<Row>& table, Adopt&& adopt) {
    // The table must have its size before the call, because it is never grown here. This check
    // keeps `index` inside it; rows beyond `count` are left as they were.
    if (count > table.size()) return false;
    size_t index = 0;
    return ReadRecords(cursor, strings_, kind, count, [&](const uint8_t* bytes, std::vector<std::string>& slots) {
      adopt(table[index++], bytes, slots);
      return true;
    });
  }

  bool GameData(PartCursor& cursor) {
    const CGameState& state = world_.gameState;
    return Table(cursor, layout::kLeader, state.leaderCount, world_.leaders,
                 [](LeaderRecord& leader, const uint8_t* bytes, std::vector<std::string>& texts) {
                   CopyStored(static_cast<StoredLeader&>(leader), bytes);
                   for (size_t t = 0; t < leader.names.size(); ++t) leader.names[t] = std::move(texts[t]);
                 }) &&
           Table(cursor, layout::kUnitType, state.unitTypeCount, world_.unitTypes,
                 [](UnitType& type, const uint8_t* bytes, std::vector<std::string>& slots) {
                   CopyStored(static_cast<UnitTypeRecord&>(type), bytes);
                   type.name = std::move(slots[0]);
                   // Reset first, so an empty slot leaves the type with no production row rather
                   // than an earlier one.
                   type.production.reset();
                   if (!slots[1].empty()) {
                     type.production = std::make_unique<UnitProductionRow>();
                     std::memcpy(type.production->data(), slots[1].data(), sizeof(UnitProductionRow));
                   }
                 }) &&
           Table(cursor, layout::kTech, state.techCount, world_.techs,
                 [](TechRecord& tech, const uint8_t* bytes, std::vector<std::string>& texts) {
                   CopyStored(static_cast<StoredTech&>(tech), bytes);
                   tech.name = std::move(texts[0]);
                   tech.description = std::move(texts[1]);
                 }) &&
           Table(cursor, layout::kTerrain, state.terrainTypeCount, world_.terrainTypes,
                 [](TerrainType& terrain, const uint8_t* bytes, std::vector<std::string>& texts) {
                   CopyStored(static_cast<TerrainTypeRecord&>(terrain), bytes);
                   terrain.name = std::move(texts[0]);
                 }) &&
           Events(cursor);
  }

  bool Events(PartCursor& cursor) {
    return ReadRecords(cursor, strings_, layout::kEvent, world_.gameState.eventDefinitionCount,
                       [&](const uint8_t* bytes, std::vector<std::string>& texts) {
                         auto event = std::make_unique<EventDefinition>();
                         CopyStored(static_cast<StoredEvent&>(*event), bytes);
                         // The id from the file becomes an index below, so it is checked first.
                         // Events are placed by id and not by file order, and a repeated id keeps
                         // the later one.
                         if (event->id >= world_.eventDefinitions.size()) return false;
                         for (size_t t = 0; t < event->texts.size(); ++t) event->texts[t] = std::move(texts[t]);
                         world_.eventDefinitions[event->id] = std::move(event);
                         return true;
                       });
  }

  bool SideTables(PartCursor& cursor) {
    // Sized before reading, because Table refuses a count larger than its table. The counts here
    // are fixed, with no fields for them in the header.
    world_.treaties.resize(kTreatySlotCount);
    world_.worldTreaties.resize(kTreatySlotCount);
    world_.worldVotes.resize(kWorldVoteCount);
    // Training and spotting rows are read into local tables and reach the world only after all
    // five tables have been read.
    std::vector<TrainingRow> training(kTrainingRowCount);
    std::vector<SpottingRow> spotting(kSpottingRowCount);
    const bool read =
        Table(cursor, layout::kTreaty, kTreatySlotCount, world_.treaties,
              [](TreatyDefinition& row, const uint8_t* bytes, std::vector<std::string>& texts) {
                CopyStored(static_cast<StoredTreaty&>(row), bytes);
                row.name = std::move(texts[0]);
                row.secondText = std::move(texts[1]);
              }) &&
        Table(cursor, layout::kWorldTreaty, kTreatySlotCount, world_.worldTreaties,
              [](WorldTreatyDefinition& row, const uint8_t* bytes, std::vector<std::string>& texts) {
                StoredWorldTreaty stored;
                CopyStored(stored, bytes);
                // These rows differ in memory from their stored form, so they are converted field
                // by field through FromStored instead of being copied over; the texts are set
                // afterwards.
                FromStored(stored, row);
                row.name = std::move(texts[0]);
                row.secondText = std::move(texts[1]);
              }) &&
        Table(cursor, layout::kWorldVote, kWorldVoteCount, world_.worldVotes,
              [](WorldVoteRow& row, const uint8_t*, std::vector<std::string>& texts) {
                // Only the two texts of a vote are kept; the record's own bytes are ignored.
                row.name = std::move(texts[0]);
                row.description = std::move(texts[1]);
              }) &&
        Table(cursor, layout::kTraining, kTrainingRowCount, training,
              [](TrainingRow& row, const uint8_t* bytes, std::vector<std::string>& texts) {
                StoredTraining stored;
                CopyStored(stored, bytes);
                FromStored(stored, row);
                row.name = std::move(texts[0]);
                row.description = std::move(texts[1]);
              }) &&
        Table(cursor, layout::kSpotting, kSpottingRowCount, spotting,
              [](SpottingRow& row, const uint8_t* bytes, std::vector<std::string>&) {
                StoredSpotting stored;
                CopyStored(stored, bytes);
                FromStored(stored, row);
              });
    if (!read) return false;
    std::move(training.begin(), training.end(), world_.training.begin());
    std::copy(spotting.begin(), spotting.end(), world_.spotting.begin());
    return true;
  }

  bool ScenarioRecords(PartCursor& cursor) {
    const CGameState& state = world_.gameState;
    // Text records are not kept yet: they are checked and passed over. A hotspot joins its owner's
    // list; one without an owner or a hex (retired) is passed over.
    if (state.textRecordCount > kTextRecordCapacity) return false;
    // The records still go through ReadRecords, which moves the cursor past them and fails on a
    // bad string slot.
    const auto passOver = [](const uint8_t*, std::vector<std::string>&) { return true; };
    return ReadRecords(cursor, strings_, layout::kHotspot, state.hotspotCount,
                       [&](const uint8_t* bytes, std::vector<std::string>&) {
                         auto hotspot = std::make_unique<CHotspot>();
                         CopyStored(hotspot->rec, bytes);
                         if (hotspot->rec.owner == 0 || hotspot->rec.position == 0) return true;
                         std::fill(std::begin(hotspot->rec.listLinks), std::end(hotspot->rec.listLinks), uint8_t{0});
                         // Read before the move: within one call the order of the arguments is not
                         // fixed, and the owner could be read through an already emptied pointer.
                         const int owner = hotspot->rec.owner;
                         world_.hotspots.Add(owner, std::move(hotspot));
                         return true;
                       }) &&
           ReadRecords(cursor, strings_, layout::kTextRecord, state.textRecordCount, passOver) &&
           ReadRecords(cursor, strings_, layout::kScheduledAction, state.scheduledActionCount,
                       [&](const uint8_t* bytes, std::vector<std::string>&) {
                         auto action = std::make_unique<ScheduledAction>();
                         CopyStored(*action, bytes);
                         world_.scheduledActions.Add(std::move(action));
                         return true;
                       }) &&
           Table(cursor, layout::kTheatre, state.theatreCount, world_.theatres,
                 [](TheatreRecord& theatre, const uint8_t* bytes, std::vector<std::string>& texts) {
                   CopyStored(static_cast<StoredTheatre&>(theatre), bytes);
                   theatre.name = std::move(texts[0]);
                   theatre.secondText = std::move(texts[1]);
                 }) &&
           Table(cursor, layout::kTheatreArea, state.theatreAreaCount, world_.theatreAreas,
                 [](TheatreAreaRecord& area, const uint8_t* bytes, std::vector<std::string>&) { CopyStored(area, bytes); });
  }

  CWorld& world_;
  const StringBlockReader& strings_;
};

bool LoadPlaceNames(CWorld& world, const PartSpans& spans) {
  CGameState& state = world.gameState;
  // With no names in the file, the header is rewritten to describe a block of one entry and one
  // used character, with all offsets and text zero. Parts 3 and 4 are then not unpacked at all.
  if (state.placeNameCount == 0) {
    state.placeNameCount = 1;
    state.placeNameTextUsed = 1;
    state.placeNameTextSize = kEmptyPlaceNameBlock;
    world.placeNames.Restore(std::vector<uint32_t>(kPlaceNameLimit), std::vector<char>(kEmptyPlaceNameBlock));
    return true;
  }
  if (state.placeNameCount > kPlaceNameLimit || state.placeNameTextUsed > state.placeNameTextSize ||
      state.placeNameTextSize > kLargestPart)
    return false;
  std::vector<uint8_t> table;
  std::vector<uint8_t> text;
  if (!Unpack(spans.parts[2], kPlaceNameTableBytes, table) || !Unpack(spans.parts[3], state.placeNameTextUsed, text))
    return false;
  std::vector<uint32_t> offsets(kPlaceNameLimit);
  // The whole table is copied whatever the name count, so `offsets` must have room for
  // kPlaceNameTableBytes.
  std::memcpy(offsets.data(), table.data(), kPlaceNameTableBytes);
  // Offset 0 is let through unchecked; any other must fall inside the used text. With 500
  // characters used, 499 passes and 500 refuses the file.
  for (uint32_t i = 0; i < state.placeNameCount; ++i)
    if (offsets[i] != 0 && offsets[i] >= state.placeNameTextUsed) return false;
  // Only the used text is stored, so the block is made at its full declared size and the rest
  // stays zero.
  std::vector<char> block(state.placeNameTextSize, '\0');
  std::copy(text.begin(), text.end(), block.begin());
  world.placeNames.Restore(std::move(offsets), std::move(block));
  return true;
}

bool FillWorld(CWorld& world, std::span<const uint8_t> image, bool headerOnly) {
  CGameState& state = world.gameState;
  // The header was copied in unchecked. Version and slot range are tested before anything else,
  // because the sizes and table indexes further down are computed from them.
  if (state.version < kOldestGameStateVersion || state.version > kGameStateVersion) return false;
  if (state.highestSlot < 0 || state.highestSlot >= kPlayerSlotCount) return false;
  PartSpans spans;
  if (!LocateParts(state, image, spans)) return false;

  std::vector<uint8_t> strings;
  std::vector<uint8_t> part1;
  // Part 1 has no free length: it is the economy table plus one image for each slot from 0 to the
  // highest.
  const uint64_t part1Size = sizeof(WorldEconomyTable) + (static_cast<uint64_t>(state.highestSlot) + 1) * kRegionImageSize;
  if (!Unpack(spans.strings, state.stringBlockSize, strings) || !Unpack(spans.parts[0], part1Size, part1))
    return false;
  const StringBlockReader block(strings);
  GamePartReader reader(world, block);
  if (!reader.Regions(part1)) return false;
  // A header-only load ends with the economy and regions filled; place names, units and the other
  // sections stay as the reset left them.
  if (!headerOnly) {
    if (!LoadPlaceNames(world, spans)) return false;
    // Part 2 declares no unpacked size: it must be exactly as long as its sections.
    const uint64_t bound = std::max<uint64_t>(64ull * (7ull * state.unitCount + 4ull * state.unitTypeCount + state.loanCount) + 234000,
                                              11162624) + 16000000;
    // The bound grows with the header's counts but has a floor: a small game gets 11,162,624 +
    // 16,000,000 = 27,162,624 bytes. With 50,000 units, 2,000 unit types and no loans it is 64 *
    // 358,000 + 234,000 + 16,000,000 = 39,146,000. It is compared in 64 bits before the cast
    // narrows it.
    if (bound > kLargestPart || world.lzo.Ensure(static_cast<uint32_t>(bound), 0) != kResultOk) return false;
    // Receives the real unpacked length, which Sections must then use up exactly. The sections are
    // read straight from the world's unpacking buffer, so nothing called while they load may reuse
    // that buffer.
    size_t length = 0;
    if (DecompressPartWithin(spans.parts[1].data(), spans.parts[1].size(), world.lzo.Unpacked(), world.lzo.UnpackedSize(),
                           &length) != kResultOk ||
        !reader.Sections({world.lzo.Unpacked(), length}))
      return false;
  }
  // A local slot outside the loaded regions falls to the nearest one: with a highest slot of 5,
  // slot 9 gives region 5 and slot -1 gives region 0. The header's own field is not changed.
  world.localRegion = world.PlayerRegion(std::clamp(state.localSlot, 0, state.highestSlot));
  // The saved view position and follow target are dropped, in a header-only load as well.
  state.viewCentreColumn = state.viewCentreRow = 0;
  state.viewCentreCell = 0;
  state.viewFollow[0] = state.viewFollow[1] = 0;
  return true;
}

}  // namespace

// The world is reset before the size check, so even an image too short for a header costs the
// caller the game that was loaded.
ResultCode LoadGamePart(CWorld& world, std::span<const uint8_t> image, bool headerOnly) {
  world.Reset();
  if (image.size() < sizeof(CGameState)) return kResultFail;
  std::memcpy(&world.gameState, image.data(), sizeof(CGameState));
  if (!FillWorld(world, image, headerOnly)) {
    // By now the header and perhaps regions or units are in the world, so a failure has to clear
    // them again.
    world.Reset();
    return kResultFail;
  }
  return kResultOk;
}

ResultCode LoadGamFile(CWorld& world, std::string_view name, bool headerOnly) {
  const std::optional<std::vector<char>> file = ReadWholeFile(GamFilePath(name));
  // A file that cannot be read leaves the current world untouched, whereas a damaged one leaves it
  // reset.
  if (!file) return kResultFail;
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(file->data()), file->size());
  if (LoadGamePart(world, image, headerOnly) != kResultOk) return kResultFail;
  CGameState& state = world.gameState;
  // These fields are set after the load, because copying the header in would overwrite them with
  // the file's values.
  state.scenarioFolder[0] = '\0';
  // Taken over the whole file as read, header included, and not over the changed state in memory.
  state.fileChecksum = HashDwords(image.data(), image.size());
  state.closingDay = 0;
  return kResultOk;
}
