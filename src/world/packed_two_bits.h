#pragma once
// The two-bit values that the theatre and theatre-area records keep per region number: byte i of a
// record's region bytes holds four of them, value k in bits 2k and 2k + 1. The area's first value is
// the region's rank of the area, the theatre's first its rank of the theatre (continent).
#include <atomic>
#include <cstdint>

#include "world/theatre_records.h"

// A value of region i's byte (0 for an index outside). The byte is changed by a confirmed command
// on the simulation thread while the AI threads read it: both access it whole and atomically.
inline int PackedTwoBit(const uint8_t (&bytes)[256], int i, int k) {
  if (i < 0 || i >= 256 || k < 0 || k >= 4) return 0;
  const uint8_t byte = std::atomic_ref<uint8_t>(const_cast<uint8_t&>(bytes[i])).load(std::memory_order_relaxed);
  return (byte >> (2 * k)) & 0x3;
}
// Of a theatre area's record.
inline int GetPackedTwoBitA(const TheatreAreaRecord& record, int i, int k) {
  return PackedTwoBit(record.regionFlags, i, k);
}
// Of a theatre's record.
inline int GetPackedTwoBitB(const StoredTheatre& record, int i, int k) {
  return PackedTwoBit(record.regionFlags, i, k);
}
