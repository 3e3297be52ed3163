#pragma once
// This machine's checksum tables of the sync check: one table per family of the world's records
// (game state, regions, hexes by map row, units, loans, ...), one checksum byte per entry, made from
// the world digest at the end of each game day. A peer's tables of the same day are compared with
// them when its sync command runs (regions/sync_checksums.h). Each machine's own: not stored, not in
// the digest. Simulation thread only.
#include <cstdint>
#include <string>
#include <vector>

struct SyncChecksumFamily {
  std::string name;              // the record kind, as the digest names it ("region", "hex", ...)
  uint32_t recordsPerEntry = 1;  // an entry sums this many records (a map row of hexes)
  std::vector<uint8_t> entries;
};

// By checksum type (the index).
using SyncChecksumTables = std::vector<SyncChecksumFamily>;
