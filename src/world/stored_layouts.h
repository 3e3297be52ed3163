#pragma once
// The field maps of the records that a game part stores: for each record kind its size and the
// fields whose handling differs from a plain byte copy. The game-part writer and reader, and the
// world digest, all work from these maps, so what a file holds and what every machine of a game must
// hold alike are described once.
#include <cstdint>
#include <span>
#include <string>

enum class FieldRole : uint8_t {
  kShared,        // the same on every machine of a game; named here only to name a difference
  kLocal,         // this machine's own (working copies, change counters, memory slots): stored, not digested
  kFileLayout,    // describes a file (sizes, counts, stamps, checksums): set by the writer, not digested
  kText,          // a text beside the record: a string-block offset in a file, 0 in memory
  kBlock,         // bytes beside the record (blockBytes long, or as long as the word at blockSizeAt)
  kUnitLink,      // names a unit by its stored identity
  kUnitIdentity,  // the unit's own stored identity
  kInFlight,      // alike on every machine only once the commands sent between them have arrived
};

// Which digests hold a kind's records (world_digest.h).
enum class RecordScope : uint8_t {
  kShared,      // every digest
  kInFlight,    // alike on every machine only once the commands sent between them have arrived
  kMachineOwn,  // each machine keeps its own (news): stored, never digested
};

struct StoredField {
  const char* name;
  uint32_t offset;
  uint32_t size;
  FieldRole role = FieldRole::kShared;
  uint32_t blockBytes = 0;   // kBlock: a fixed length
  int32_t blockSizeAt = -1;  // kBlock: the record offset of the u32 that gives the length
  // kBlock: the block offset of a u32 that counts bytes following the fixed length (a tail that
  // would run past the string block is not taken: the block's reader judges what it holds).
  int32_t blockTailCountAt = -1;
};

struct RecordLayout {
  const char* kind;
  uint32_t size;
  std::span<const StoredField> fields;
  RecordScope scope = RecordScope::kShared;

  // Whether the field carries its contents beside the record (a text or a block).
  static bool IsSlot(const StoredField& field) {
    return field.role == FieldRole::kText || field.role == FieldRole::kBlock;
  }
  // The name of the narrowest field that holds the byte, or "" when none is named.
  const char* FieldAt(uint32_t offset) const;
};

// Reads and writes a u32 inside a record's bytes.
uint32_t LoadWordAt(const uint8_t* bytes, uint32_t offset);
void StoreWordAt(uint8_t* bytes, uint32_t offset, uint32_t value);

namespace stored_layout {
extern const RecordLayout kGameState;
extern const RecordLayout kEconomy;
extern const RecordLayout kRegion;
extern const RecordLayout kUnit;
extern const RecordLayout kLoan;
extern const RecordLayout kCommand;
extern const RecordLayout kNewsCounts;      // 256 u32 counts by region number; each machine's own
extern const RecordLayout kNewsItem;        // each machine's own
extern const RecordLayout kResearchCounts;  // 256 u32 counts by region number
extern const RecordLayout kResearchItem;
extern const RecordLayout kGroupCounts;     // 2,560 u32 counts: player slot x 10 + group
extern const RecordLayout kGroupMember;     // one unit id
extern const RecordLayout kLeader;
extern const RecordLayout kUnitType;
extern const RecordLayout kTech;
extern const RecordLayout kTerrain;
extern const RecordLayout kEvent;
extern const RecordLayout kTreaty;
extern const RecordLayout kWorldTreaty;
extern const RecordLayout kWorldVote;
extern const RecordLayout kTraining;
extern const RecordLayout kSpotting;
extern const RecordLayout kHotspot;
extern const RecordLayout kTextRecord;
extern const RecordLayout kScheduledAction;
extern const RecordLayout kTheatre;
extern const RecordLayout kTheatreArea;
// Parts of the world that the map part and the place-name parts carry.
extern const RecordLayout kMapHeader;
extern const RecordLayout kHexCell;
extern const RecordLayout kHexValue;
extern const RecordLayout kPlaceNameOffset;
extern const RecordLayout kPlaceNameText;  // one byte of the place-name text block
// Parts of the world that the digest compares beside the stored records: the session settings and the
// map information (a saved game's header block and the session's messages carry them), and the hex
// unit chains, which a load makes again from the units' places.
extern const RecordLayout kSessionSettings;
extern const RecordLayout kMapInfo;
extern const RecordLayout kHexChainLink;  // a cell and the id of a unit in its chain, in chain order
}  // namespace stored_layout
