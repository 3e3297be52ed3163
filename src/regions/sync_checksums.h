#pragma once
// System command 0x8001: a peer's checksum table of one type, compared with this machine's table.
#include <cstdint>
#include <vector>

class CWorld;

// Takes the table (one byte per entry). Stand-in until the per-type checksum tables exist: with no
// local table of any type there is nothing to compare, so the table is dropped.
void CompareSyncChecksums(CWorld& world, int region, int type, uint32_t count, std::vector<uint8_t> entries);
