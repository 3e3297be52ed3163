/*
 * Describes stored records as data: each RecordLayout joins a kind's name and size to a table of
 * fields with their offsets, sizes and roles. FieldAt turns a byte offset back into a field name,
 * and the two word helpers read and write 32-bit values inside a record's bytes. The field tables
 * are private to this file; other code reaches them through the layouts at the end. Offsets are
 * plain numbers while many sizes come from sizeof, so a struct whose members move needs its table
 * changed by hand.
 */
#include "world/stored_layouts.h"

#include <cstring>

#include "world/game_command.h"
#include "world/game_data_records.h"
#include "world/game_state.h"
#include "world/hex_cell.h"
#include "world/loans.h"
#include "world/map_info_block.h"
#include "world/mapx_header.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/scheduled_action.h"
#include "world/session_settings.h"
#include "world/stored_side_rows.h"
#include "world/terrain_type.h"
#include "world/theatre_records.h"
#include "world/treaty_definition.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

// Scans the whole table, since a field may lie inside a wider one, and keeps the smallest match.
// In a unit record, byte 233 lies both in the 64 bytes of confirmed orders from 204 and in the
// link at 232, and the link wins; byte 240 gets the orders' name. Of equal sizes, the first listed
// stays.
const char* RecordLayout::FieldAt(uint32_t offset) const {
  const StoredField* best = nullptr;
  for (const StoredField& field : fields)
    if (offset >= field.offset && offset - field.offset < field.size && (best == nullptr || field.size < best->size))
      best = &field;
  return best != nullptr ? best->name : "";
}

// Copies the bytes, so the offset need not be a multiple of four, and the value takes the
// machine's byte order. Nothing checks the range: the record must hold the four bytes from offset
// on.
uint32_t LoadWordAt(const uint8_t* bytes, uint32_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// Needs the same four bytes of room as LoadWordAt, which reads back what this wrote.
void StoreWordAt(uint8_t* bytes, uint32_t offset, uint32_t value) { std::memcpy(bytes + offset, &value, sizeof value); }

namespace stored_layout {
namespace {

using R = FieldRole;

// The entries leave gaps: FieldAt gives an empty name for byte 1200, which falls between the local
// slot and the current tick.
constexpr StoredField kGameStateFields[] = {
    {"file checksum", 4, 4, R::kFileLayout},
    {"version", 8, 4, R::kFileLayout},
    {"creation stamp", 12, 12, R::kLocal},
    {"writing stamp", 24, 12, R::kFileLayout},
    {"part offset", 52, 4, R::kFileLayout},
    {"part sizes", 56, 16, R::kFileLayout},
    {"string block sizes", 84, 8, R::kFileLayout},
    {"place-name count", 92, 4},
    {"place-name text capacity", 96, 4, R::kFileLayout},
    {"place-name text used", 100, 4},
    {"record counts", 108, 60, R::kFileLayout},
    {"data-file checksums", 212, 16},
    {"scenario name", 508, 256},
    {"scenario folder", 764, 256, R::kLocal},
    {"view centre", 1068, 12, R::kLocal},
    {"view follow", 1096, 8, R::kLocal},
    {"current day", 1136, 4},
    {"highest slot", 1156, 4},
    {"local slot", 1164, 4, R::kLocal},
    {"current tick", 1268, 4},
    // The level a resume returns to: the last running level chosen or applied on this machine.
    {"resume level", 1292, 1, R::kLocal},
    // The clock's pace: a change applies at its due tick, a resume of a paused game where it stands.
    {"game speed", 1296, 4, R::kLocal},
    {"file flags", 1468, 4, R::kFileLayout},
};

// The two copies start 15,588 bytes apart. A RegionState larger than that would make them overlap,
// and as both entries have the same size, FieldAt would name the overlapping bytes after the
// working copy, which is listed first.
constexpr StoredField kRegionFields[] = {
    {"status", 0, 4},
    {"region number", 4, 1},
    {"region id", 8, 2},
    {"name", 48, 4, R::kText},
    {"working copy", 224, sizeof(RegionState), R::kLocal},
    {"confirmed copy", 15812, sizeof(RegionState)},
    {"unit counter", 41648, 4},
    {"command counter", 41652, 4, R::kInFlight},  // a peer raises it as the region's commands arrive
    {"AI fields", 41938, 8, R::kLocal},           // the region AI's own, kept where its thread runs
    {"change counter", 42976, 2, R::kLocal},
    {"network slot", 43536, 4, R::kLocal},
};

// The two links inside the confirmed orders have entries of their own because their role differs
// from that of the bytes around them. For a route, the count at block offset 60 is the last word
// of the fixed 64 bytes, so a count of 5 makes a block of 69 bytes.
constexpr StoredField kUnitFields[] = {
    {"list links", 4, 8, R::kLocal},
    {"owned text", 16, 4, R::kText},
    {"id", 28, 4},
    {"position", 56, 4},
    {"strength", 116, 4},
    {"flags", 176, 4},
    {"change counter", 200, 2, R::kLocal},
    {"confirmed orders", 204, 64},
    {"confirmed order link", 232, 4, R::kUnitLink},
    {"confirmed order link", 236, 4, R::kUnitLink},
    {"working orders", 268, 64, R::kLocal},
    {"link", 336, 4, R::kUnitLink},
    {"route", 340, 4, R::kBlock, 64, -1, 60},  // the head, then as many step directions as its word 60 counts
    {"second route", 344, 4, R::kBlock, 64, -1, 60},
    {"stack link", 348, 4, R::kUnitLink},
    {"carrier", 352, 4, R::kUnitLink},
    {"next on hex", 356, 4, R::kLocal},
    {"group", 364, 1, R::kLocal},  // the hot-key group: the player's own mark, set on the window thread
    {"identity", 384, 4, R::kUnitIdentity},
    {"type slot", 428, 4, R::kLocal},
    {"schedule place", 432, 4},  // the walk stores the unit's place in the schedule tables here
    {"owned buffer", 436, 4, R::kLocal},
    {"schedule countdown", 444, 4},  // and the countdown of its entry here
};

constexpr StoredField kLoanFields[] = {{"id", 60, 4}};
// The payload has no fixed length: its 0 is followed by 56, the offset of the payload size, so a
// size of 12 means a block of 12 bytes.
constexpr StoredField kCommandFields[] = {
    {"code", 8, 4},           {"due tick", 12, 4},     {"region", 16, 1},
    {"sequence", 20, 4},      {"arguments", 24, 18},   {"payload size", 56, 4},
    {"payload", 60, 4, R::kBlock, 0, 56},
};
// Serves records of 1,024 and of 10,240 bytes. The field spans the larger, so for the smaller ones
// the layout's own size is the limit, which FieldAt does not check.
constexpr StoredField kCountFields[] = {{"counts", 0, 10240}};
constexpr StoredField kNewsFields[] = {
    {"text", 156, 4, R::kText}, {"second text", 160, 4, R::kText}, {"third text", 164, 4, R::kText}};
constexpr StoredField kResearchFields[] = {{"working status", 20, 4, R::kLocal}, {"id", 32, 4}};
constexpr StoredField kLeaderFields[] = {
    {"first name", 8, 4, R::kText}, {"second name", 12, 4, R::kText},
    {"third text", 16, 4, R::kText}, {"fourth text", 20, 4, R::kText}};
constexpr StoredField kUnitTypeFields[] = {
    {"name", 0, 4, R::kText},
    {"production row", 172, 4, R::kBlock, sizeof(UnitProductionRow)},
    // The local player's counts of the type's units (type_count): each machine counts its own player's.
    {"local counts", 244, 8, R::kLocal}};
constexpr StoredField kTechFields[] = {{"name", 4, 4, R::kText}, {"description", 8, 4, R::kText}};
constexpr StoredField kNameFields[] = {{"name", 0, 4, R::kText}};
constexpr StoredField kEventFields[] = {
    {"id", 0, 2},
    {"text 1", 64, 4, R::kText}, {"text 2", 68, 4, R::kText}, {"text 3", 72, 4, R::kText},
    {"text 4", 76, 4, R::kText}, {"text 5", 80, 4, R::kText}, {"text 6", 84, 4, R::kText},
    {"text 7", 88, 4, R::kText}, {"text 8", 92, 4, R::kText}, {"text 9", 96, 4, R::kText},
    // The recurrence record follows the local region's events: each machine keeps its own.
    {"last day", 112, 4, R::kLocal}, {"skipped", 116, 4, R::kLocal}};
// Four kinds share this table, so each of their structs must begin with its two text slots; a
// change for one kind needs a table of its own.
constexpr StoredField kTwoTextFields[] = {{"name", 0, 4, R::kText}, {"second text", 4, 4, R::kText}};
constexpr StoredField kTrainingFields[] = {{"name", 0, 4, R::kText}, {"description", 12, 4, R::kText}};
// An array needs at least one element. Size 0 holds no byte, so FieldAt answers with an empty name
// for these records.
constexpr StoredField kNoFields[] = {{"record", 0, 0}};
constexpr StoredField kHotspotFields[] = {{"player", 26, 1}};
constexpr StoredField kTextRecordFields[] = {{"text", 4, 4, R::kText}};
constexpr StoredField kActionFields[] = {{"due tick", 0, 4}};
constexpr StoredField kMapHeaderFields[] = {
    {"header words", 0, 20, R::kFileLayout},
    {"writing stamp", 32, 12, R::kFileLayout},
    {"width", 60, 4},
    {"height", 64, 4},
    {"map flags", 76, 4},
    {"file checksum", 312, 4, R::kFileLayout},
    {"block sizes", 316, 20, R::kFileLayout},
};
// These entries cover bytes 0 to 15 without a gap. The working and confirmed link flags are
// neighbouring bytes with different roles, so they cannot share one entry.
constexpr StoredField kHexFields[] = {
    {"owner", 0, 1},         {"second region", 1, 1}, {"level", 2, 1},       {"link countdown", 3, 1},
    {"coverage", 4, 1},      {"terrain", 5, 1},       {"occupancy", 6, 1},   {"cell flags", 7, 1},
    {"link slots", 8, 2},    {"working link flags", 10, 1, R::kLocal},       {"confirmed link flags", 11, 1},
    {"place name", 12, 2},   {"theatre area", 14, 1}, {"theatre", 15, 1},
};
constexpr StoredField kValueFields[] = {{"value entry", 0, 4}};
constexpr StoredField kOffsetFields[] = {{"text offset", 0, 4}};
constexpr StoredField kSessionFields[] = {
    {"message header", 0, 8},
    {"tick window", 8, 4},
    {"session kind", 12, 4},
    {"turn type", 16, 4},
    {"victory type", 21, 1},
    {"difficulty levels", 22, 3},
    {"option flags", 28, 4},
    {"set-up flags", 32, 4},
    {"funds mode", 60, 1},
    {"AI stance", 62, 1},
    {"random events", 66, 1},
    {"default region", 68, 2},
    // The player's own choice in the lobby, and the program version of each machine.
    {"posture", 71, 1, R::kLocal},
    {"session random number", 76, 4},
    {"program version", 80, 4, R::kLocal},
};
constexpr StoredField kMapInfoFields[] = {
    {"message header", 0, 8}, {"map name", 8, 100}, {"flags", 108, 4}, {"player", 112, 1}};
constexpr StoredField kChainFields[] = {{"cell", 0, 4}, {"unit id", 4, 4}};
constexpr StoredField kByteFields[] = {{"text byte", 0, 1}};

}  // namespace

// The header's extern declarations give these constants external linkage, which a const at
// namespace scope would otherwise lack. Each layout only points at its field table, which has
// static storage and lasts as long as the program. A layout that names no scope is
// RecordScope::kShared.
const RecordLayout kGameState{"game state", sizeof(CGameState), kGameStateFields};
const RecordLayout kEconomy{"world economy", sizeof(WorldEconomyTable), kNoFields};
const RecordLayout kRegion{"region", sizeof(RegionRecord), kRegionFields};
const RecordLayout kUnit{"unit", sizeof(UnitRecord), kUnitFields};
const RecordLayout kLoan{"loan", sizeof(LoanRecord), kLoanFields};
const RecordLayout kCommand{"queued command", sizeof(GameCommandRecord), kCommandFields, RecordScope::kInFlight};
// News counts and news items carry the same scope, so digests leave out both; the research counts
// and items below keep the default.
const RecordLayout kNewsCounts{"news counts", 1024, kCountFields, RecordScope::kMachineOwn};
const RecordLayout kNewsItem{"news item", sizeof(NewsRecord), kNewsFields, RecordScope::kMachineOwn};
const RecordLayout kResearchCounts{"research counts", 1024, kCountFields};
const RecordLayout kResearchItem{"research item", sizeof(ResearchItemRecord), kResearchFields};
const RecordLayout kGroupCounts{"unit group counts", 10240, kCountFields};
const RecordLayout kGroupMember{"unit group member", 4, kNoFields};
const RecordLayout kLeader{"leader", sizeof(StoredLeader), kLeaderFields};
const RecordLayout kUnitType{"unit type", sizeof(UnitTypeRecord), kUnitTypeFields};
const RecordLayout kTech{"technology", sizeof(StoredTech), kTechFields};
const RecordLayout kTerrain{"terrain type", sizeof(TerrainTypeRecord), kNameFields};
const RecordLayout kEvent{"event definition", sizeof(StoredEvent), kEventFields};
const RecordLayout kTreaty{"treaty", sizeof(StoredTreaty), kTwoTextFields};
const RecordLayout kWorldTreaty{"world treaty", sizeof(StoredWorldTreaty), kTwoTextFields};
const RecordLayout kWorldVote{"world vote", sizeof(StoredWorldVote), kTwoTextFields};
const RecordLayout kTraining{"training row", sizeof(StoredTraining), kTrainingFields};
const RecordLayout kSpotting{"spotting row", sizeof(StoredSpotting), kNoFields};
const RecordLayout kHotspot{"hotspot", 32, kHotspotFields};
const RecordLayout kTextRecord{"text record", 32, kTextRecordFields};
const RecordLayout kScheduledAction{"scheduled action", sizeof(ScheduledAction), kActionFields};
const RecordLayout kTheatre{"theatre", sizeof(StoredTheatre), kTwoTextFields};
const RecordLayout kTheatreArea{"theatre area", sizeof(TheatreAreaRecord), kNameFields};
const RecordLayout kMapHeader{"map header", sizeof(MapxHeader), kMapHeaderFields};
const RecordLayout kHexCell{"hex", sizeof(HexCell), kHexFields};
const RecordLayout kHexValue{"hex value", sizeof(uint32_t), kValueFields};
const RecordLayout kPlaceNameOffset{"place name", sizeof(uint32_t), kOffsetFields};
// A record of one byte, so a record's index is also its position in the text.
const RecordLayout kPlaceNameText{"place-name text", 1, kByteFields};
const RecordLayout kSessionSettings{"session settings", sizeof(SessionSettingsRecord), kSessionFields};
const RecordLayout kMapInfo{"map information", sizeof(MapInfoBlock), kMapInfoFields};
// No struct gives this size, so it must match kChainFields: 4 bytes of cell and 4 of unit id.
const RecordLayout kHexChainLink{"hex chain", 8, kChainFields};

}  // namespace stored_layout
