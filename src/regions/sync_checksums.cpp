/*
 * Folds the world's digest into small tables of one-byte checksums, sends them to the peers and
 * compares the tables that come back. PostSyncChecksums builds the tables, keeps them in
 * world.syncChecksums and posts one command for each; CompareSyncChecksums holds a peer's table
 * against the kept ones. A table is known between machines only by its index, so the machines must
 * meet the record kinds in the same order in their digests. The session log gets both the
 * differences and a line for each completed exchange.
 */
#include "regions/sync_checksums.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "regions/sync_error.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace {

// The kinds whose records are one per map cell: one entry per map row.
bool IsPerCell(const RecordLayout& kind) {
  // Compares addresses, so a copy of either layout would not be recognised.
  return &kind == &stored_layout::kHexCell || &kind == &stored_layout::kHexValue;
}

// Each step folds the upper half onto the lower, so all 64 bits reach the byte; a plain cast would
// see only the last eight. A hash with only bit 56 set still gives 1.
uint8_t FoldToByte(uint64_t hash) {
  hash ^= hash >> 32;
  hash ^= hash >> 16;
  hash ^= hash >> 8;
  return static_cast<uint8_t>(hash);
}

// A line longer than 255 characters is cut, not overrun.
void Report(CWorld& world, const char* format, auto... arguments) {
  char line[256];
  std::snprintf(line, sizeof line, format, arguments...);
  world.Port().WriteLogLine(line);
}

}  // namespace

SyncChecksumTables BuildSyncChecksumTables(CWorld& world) {
  // At least 1, because recordsPerEntry is a divisor below.
  const uint32_t width = std::max<uint32_t>(world.map.Width(), 1);
  SyncChecksumTables tables;
  std::vector<const RecordLayout*> kinds;
  // The digest's entries as they are made, without laying out the whole digest first.
  ForEachDigestEntry(world, DigestScope::kAcrossMachines,
                     [&](const DigestEntry& entry, std::span<const uint8_t> bytes) {
                       const uint64_t end = bytes.size();
                       // kinds and tables grow together, so one index serves both; the order of
                       // first appearance becomes the table's type number.
                       size_t family = 0;
                       while (family < kinds.size() && kinds[family] != entry.layout) ++family;
                       if (family == kinds.size()) {
                         kinds.push_back(entry.layout);
                         tables.push_back({entry.layout->kind, IsPerCell(*entry.layout) ? width : 1, {}});
                       }
                       // Taken after the push_back above, which may move the families in memory.
                       SyncChecksumFamily& table = tables[family];
                       // A record with its texts after it counts as one; a run as its records. The
                       // records of one entry (a map row's cells) hash as one piece: a hash per cell
                       // cost most of the tables' time.
                       const uint64_t size = entry.slotsFollow || entry.layout->size == 0 ? end : entry.layout->size;
                       // Cuts the bytes at table entry boundaries. With 100 records per entry, a
                       // run that starts at record 250 first gives 50 records to entry 2, then 100
                       // to entry 3, and the last piece is whatever is left.
                       for (uint64_t at = 0, record = entry.firstRecord; at < end;) {
                         const uint64_t records = table.recordsPerEntry - record % table.recordsPerEntry;
                         const uint64_t length = std::min(size * records, end - at);
                         const uint8_t sum = FoldToByte(DigestHash(bytes.subspan(at, length)));
                         const uint64_t index = record / table.recordsPerEntry;
                         // Entries skipped over by a gap in the record numbers stay 0.
                         if (index >= table.entries.size()) table.entries.resize(index + 1, 0);
                         // Several pieces can land in one entry; the factor makes their order
                         // count. Sums 5 then 7 give 162, 7 then 5 give 222.
                         table.entries[index] = static_cast<uint8_t>(table.entries[index] * 31 + sum);
                         at += length;
                         record += records;
                       }
                     });
  return tables;
}

void PostSyncChecksums(CWorld& world) {
  if (!world.Net().multiplayer) return;
  world.syncChecksums = BuildSyncChecksumTables(world);
  for (size_t type = 0; type < world.syncChecksums.size(); ++type) {
    const std::vector<uint8_t>& entries = world.syncChecksums[type].entries;
    std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, command_code::kCompareSyncChecksums);
    command->rec.arg1 = static_cast<int32_t>(type);
    command->rec.arg2 = static_cast<int32_t>(entries.size());
    command->SetPayload(entries);
    CGameCommand::Post(world, std::move(command), true);
  }
  Report(world, "Sync check of day %u: %zu tables sent\n", world.gameState.currentDay, world.syncChecksums.size());
}

void CompareSyncChecksums(CWorld& world, int region, int type, std::span<const uint8_t> theirEntries) {
  if (region == LocalRegionIndex(world)) return;
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (type < 0 || static_cast<size_t>(type) >= world.syncChecksums.size()) return;
  const SyncChecksumFamily& ours = world.syncChecksums[static_cast<size_t>(type)];
  const int ourCount = static_cast<int>(ours.entries.size());
  const int theirCount = static_cast<int>(theirEntries.size());
  bool differs = false;
  // With unequal counts the entries are not compared, as the loop below indexes both tables by our
  // count.
  if (ourCount != theirCount) {
    ReportSyncError(world);
    Report(world, "Sync Error - From Player %d, Type %d, ourentries: %d, theirentries: %d\n", region, type, ourCount,
           theirCount);
    differs = true;
  } else {
    for (int entry = 0; entry < ourCount; ++entry) {
      const int mine = ours.entries[static_cast<size_t>(entry)];
      const int theirs = theirEntries[static_cast<size_t>(entry)];
      // For the hex kinds the entry is a map row: at width 100, entry 3 covers records 300 to 399.
      if (mine == theirs) continue;
      ReportSyncError(world);
      Report(world, "Sync Error in Entry - From Player %d, Type %d, Entry # %d (our checksum %d, theirs %d)\n", region,
             type, entry, mine, theirs);
      differs = true;
    }
  }
  if (differs)
    Report(world, "Sync Error - Type %d is the %s family, %u record(s) per entry\n", type, ours.name.c_str(),
           ours.recordsPerEntry);
  // A peer's tables come in type order: its last one closes its check of the day.
  if (static_cast<size_t>(type) + 1 == world.syncChecksums.size())
    Report(world, "Sync check from player %d: %zu tables compared\n", region, world.syncChecksums.size());
}
