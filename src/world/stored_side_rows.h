#pragma once
// The stored forms of the game-data rows that are kept in memory without a stored base: the second
// treaty table (20 bytes), the world votes (16), the training rows (40) and the spotting rows (8).
// Text slots hold string-block offsets in a file and 0 in memory; the texts stay in the rows.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "world/spotting_row.h"
#include "world/training_row.h"
#include "world/treaty_definition.h"
#include "world/world_vote.h"

struct StoredWorldTreaty {
  uint32_t nameSlot;    // 0
  uint32_t secondSlot;  // 4
  uint8_t bytes[2];     // 8: columns 0 and 1
  uint8_t reserved10[2];
  float weight;         // 12: column 2
  uint8_t reserved16[4];
};
static_assert(sizeof(StoredWorldTreaty) == 20);

struct StoredWorldVote {
  uint32_t nameSlot;         // 0
  uint32_t descriptionSlot;  // 4
  uint8_t reserved8[8];
};
static_assert(sizeof(StoredWorldVote) == 16);

struct StoredTraining {
  uint32_t nameSlot;         // 0
  float factors[2];          // 4: columns 0 and 1
  uint32_t descriptionSlot;  // 12
  uint32_t word;             // 16: column 2
  float factors3[2];         // 20: columns 3 and 4
  uint8_t reserved28[12];
};
static_assert(sizeof(StoredTraining) == 40);
static_assert(offsetof(StoredTraining, descriptionSlot) == 12);

struct StoredSpotting {
  float range;    // 0
  int32_t value;  // 4
};
static_assert(sizeof(StoredSpotting) == 8);

inline StoredWorldTreaty ToStored(const WorldTreatyDefinition& row) {
  StoredWorldTreaty out{};
  std::memcpy(out.bytes, row.bytes, sizeof out.bytes);
  out.weight = row.weight;
  return out;
}
inline void FromStored(const StoredWorldTreaty& in, WorldTreatyDefinition& row) {
  std::memcpy(row.bytes, in.bytes, sizeof row.bytes);
  row.weight = in.weight;
}

inline StoredTraining ToStored(const TrainingRow& row) {
  StoredTraining out{};
  std::memcpy(out.factors, row.factors, sizeof out.factors);
  out.word = row.word;
  std::memcpy(out.factors3, row.factors3, sizeof out.factors3);
  return out;
}
inline void FromStored(const StoredTraining& in, TrainingRow& row) {
  std::memcpy(row.factors, in.factors, sizeof row.factors);
  row.word = in.word;
  std::memcpy(row.factors3, in.factors3, sizeof row.factors3);
}

inline StoredSpotting ToStored(const SpottingRow& row) { return {row.range, row.value}; }
inline void FromStored(const StoredSpotting& in, SpottingRow& row) {
  row.range = in.range;
  row.value = in.value;
}
