#pragma once
// The world digest: the bytes that every machine of a game must hold alike, made by the same walk and
// field maps as the game-part writer (regions without their working copies and change counters,
// units, loans, research items, queued commands, scheduled actions, the game-data tables, place
// names, the map and the game state), leaving out what is each machine's own: creation stamps, the
// local player slot, network slots, memory slots, caches and the file layout. Unit links are named
// by unit id, texts by their contents.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/stored_layouts.h"

class CWorld;

struct DigestEntry {
  uint64_t start;               // where the entry begins in the digest bytes
  const RecordLayout* layout;   // the kind of its records
  uint64_t firstRecord;         // the number of its first record within the kind
  bool slotContents;            // the texts and blocks of one record rather than records
};

struct WorldDigest {
  std::vector<uint8_t> bytes;
  std::vector<DigestEntry> entries;  // in ascending start order

  uint64_t Hash() const;
};

// Takes the locks of each list as the game-part writer does; may run while a game runs.
WorldDigest BuildWorldDigest(CWorld& world);
// The same into a digest whose buffers are reused (a digest taken every tick).
void BuildWorldDigest(CWorld& world, WorldDigest& digest);

// A 64-bit hash of bytes (not for security: equal inputs give equal hashes on every machine).
uint64_t DigestHash(std::span<const uint8_t> bytes);

// Empty when the two digests are equal; otherwise names the first differing field, as
// "<kind> <record>: <field> (byte <offset>)".
std::string FirstDifference(const WorldDigest& mine, const WorldDigest& theirs);
