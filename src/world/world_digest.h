#pragma once
// The world digest: the bytes that every machine of a game must hold alike, made by the same walk and
// field maps as the game-part writer (regions without their working copies and change counters,
// units with their places in the schedule lists, loans, research items, queued commands, scheduled
// actions, the game-data tables whole, place names, the map and the game state), with the session
// settings, the map information and the hex unit chains (members and order), leaving out what is each
// machine's own: creation stamps, the local player slot, network slots, news, memory slots, caches
// and the file layout. Unit links are named by unit id, texts by their contents.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "world/digest_hasher.h"
#include "world/stored_layouts.h"

class CWorld;
class GamePartSink;

// What a digest compares.
enum class DigestScope {
  kWholeGame,       // all that the game shares: a loaded game against the game it was saved from
  kAcrossMachines,  // less the commands still on their way between machines (the queued commands and
                    // the regions' command counters): two machines of one game after any tick
  kSavedGame,       // the whole game less the map information, which names the file a session loaded
                    // its game from: a saved game as it is written and as it is loaded again
};

struct DigestEntry {
  uint64_t start;              // where the entry begins in the digest bytes
  const RecordLayout* layout;  // the kind of its records
  uint64_t firstRecord;        // the number of its first record within the kind
  bool slotsFollow;            // one record, its texts and blocks after it (else a run of records)
};

struct WorldDigest {
  std::vector<uint8_t> bytes;
  std::vector<DigestEntry> entries;  // in ascending start order

  uint64_t Hash() const;
};

// Takes the simulation lock and the locks of each list as the game-part writer does; may run while a
// game runs.
WorldDigest BuildWorldDigest(CWorld& world, DigestScope scope = DigestScope::kWholeGame);
// The same into a digest whose buffers are reused (a digest taken every tick).
void BuildWorldDigest(CWorld& world, WorldDigest& digest, DigestScope scope = DigestScope::kWholeGame);

// The digest's entries in order, each with its bytes, without laying out the digest: the bytes are
// those BuildWorldDigest lays out, but a long run may come as several entries (each starting where
// the last ended, its first record counted on) and the bytes last only for the call.
using DigestEntryVisit = std::function<void(const DigestEntry& entry, std::span<const uint8_t> bytes)>;
void ForEachDigestEntry(CWorld& world, DigestScope scope, const DigestEntryVisit& visit);

// The hash of the digest's bytes (WorldDigest::Hash) without laying them out: the map, most of
// them, is hashed where it lies. Takes the same locks as BuildWorldDigest. With `alsoWalked`, the
// walk of the game part hands its records to that sink as well: a saved game taken with its digest
// walks the world once.
uint64_t WorldDigestHash(CWorld& world, DigestScope scope = DigestScope::kWholeGame,
                         GamePartSink* alsoWalked = nullptr);

// Empty when the two digests are equal; otherwise names the first differing field, as
// "<kind> <record>: <field> (byte <offset>)".
std::string FirstDifference(const WorldDigest& mine, const WorldDigest& theirs);
