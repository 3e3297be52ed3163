#pragma once
// The records of a game part in file order, handed to a sink: the game-part writer lays them out in
// a file, the world digest keeps what every machine must hold alike. One walk serves both, so a
// record the file stores is a record the digest compares.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "world/stored_layouts.h"

class CWorld;

// The contents of a text or block slot; size 0 means none (the slot holds 0).
struct SlotBytes {
  const void* data = nullptr;
  uint32_t size = 0;
};

// Where a unit link points: the unit's place in the stored unit list (from 1) and its id.
struct UnitLinkTarget {
  uint32_t ordinal;
  uint32_t id;
};
using UnitLinkTargets = std::unordered_map<uint32_t, UnitLinkTarget>;  // by stored identity

class GamePartSink {
 public:
  virtual ~GamePartSink() = default;
  // Part 1 (the economy table and the regions) or part 2 (the record sections).
  virtual void BeginPart(int part) = 0;
  // One record as it is in memory, with the contents of its text and block slots in field order.
  virtual void Record(const RecordLayout& layout, const uint8_t* bytes, std::span<const SlotBytes> slots) = 0;
  // `count` records without slots or links, one after another.
  virtual void Records(const RecordLayout& layout, const uint8_t* bytes, size_t count) = 0;
  // The targets of the unit links, given before the first unit; units that are not stored are missing.
  virtual void UnitTargets(const UnitLinkTargets& targets) = 0;
};

// Walks parts 1 and 2 of the world's game part. Holds the simulation and loans locks for the whole
// walk and each list's lock for its own section, as a write during a running game needs. A unit's
// record carries its place in the schedule tables (world/schedule_place_word.h).
void WalkGamePart(CWorld& world, GamePartSink& sink);

// About the bytes the walk hands over (records and slot contents), for reserving buffers at once.
size_t EstimatedWalkBytes(CWorld& world);

// The number of records the walk hands over for a table whose header count may exceed its storage.
uint32_t StoredTableCount(uint32_t headerCount, size_t tableSize);
