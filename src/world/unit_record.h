#pragma once
// The stored unit record: 448 bytes that game files and saved games carry byte for byte.
// Pointer slots of the original layout hold 32-bit handles or 0 here:
//  - unit links (kUnitLinkOffsets) hold the stored identity of the unit they name; a file's
//    identities are re-resolved when its units are adopted by a world (CWorld::AdoptLoadedUnits);
//  - the list links, the owned buffers and paths, the next unit on the hex, the type and the schedule
//    entry live beside the record in CUnitList, so their slots hold 0 in memory (a game-part writer
//    may put string-block offsets into its copy of the image).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "world/region_set.h"

// A unit's order block; the meaning of the words belongs to the unit orders.
struct UnitOrders {
  uint32_t word[16];
};
static_assert(sizeof(UnitOrders) == 64);

// The unit fields that other threads read while a game runs (the map frame and the screens; the
// posting threads read the working order block) change through these helpers only, each write one
// whole relaxed atomic access (docs/threads.md): the flag words, the order words of both blocks, and
// the owner, type, carrier, place and facing fields. Reads on the thread that writes a field may stay
// plain; reads on any other thread go through LoadUnitField.
template <typename T>
inline T LoadUnitField(const T& field) {
  return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}
template <typename T>
inline void StoreUnitField(T& field, T value) {
  std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}
// Bits of a flag word (the unit flags, the move flags, an order word) set or cleared in one step.
// Bits already as asked are left alone without the locked write: a turn asks for many such no-ops.
inline void SetUnitFlags(uint32_t& flags, uint32_t bits) {
  std::atomic_ref<uint32_t> word(flags);
  if ((word.load(std::memory_order_relaxed) & bits) != bits) word.fetch_or(bits, std::memory_order_relaxed);
}
inline void ClearUnitFlags(uint32_t& flags, uint32_t bits) {
  std::atomic_ref<uint32_t> word(flags);
  if ((word.load(std::memory_order_relaxed) & bits) != 0) word.fetch_and(~bits, std::memory_order_relaxed);
}

inline uint32_t LoadOrderWord(const UnitOrders& orders, int word) { return LoadUnitField(orders.word[word]); }
inline void StoreOrderWord(UnitOrders& orders, int word, uint32_t value) { StoreUnitField(orders.word[word], value); }
inline void SetOrderBits(UnitOrders& orders, int word, uint32_t bits) { SetUnitFlags(orders.word[word], bits); }
inline void ClearOrderBits(UnitOrders& orders, int word, uint32_t bits) { ClearUnitFlags(orders.word[word], bits); }
// Replaces the bits of `mask` in one word with those of `value`, the word changing in one step.
inline void StoreOrderField(UnitOrders& orders, int word, uint32_t mask, uint32_t value) {
  std::atomic_ref<uint32_t> ref(orders.word[word]);
  uint32_t old = ref.load(std::memory_order_relaxed);
  while (!ref.compare_exchange_weak(old, (old & ~mask) | (value & mask), std::memory_order_relaxed)) {
  }
}
// Whether two blocks hold the same words, each read whole; the differences are folded together
// rather than tested word by word (a walking unit asks this every turn, and the blocks are most
// often equal).
inline bool SameOrders(const UnitOrders& a, const UnitOrders& b) {
  uint32_t differ = 0;
  for (int word = 0; word < 16; ++word) differ |= LoadOrderWord(a, word) ^ LoadOrderWord(b, word);
  return differ == 0;
}
// A whole block copied word by word (the working block snapping to the confirmed one).
inline void CopyOrders(UnitOrders& to, const UnitOrders& from) {
  for (int word = 0; word < 16; ++word) StoreOrderWord(to, word, LoadOrderWord(from, word));
}

// Bits of UnitRecord::flags.
namespace unit_flags {
inline constexpr uint32_t kBreakOff = 0x1;
inline constexpr uint32_t kBaseBound = 0x20;
inline constexpr uint32_t kCarried = 0x800;
inline constexpr uint32_t kProducer = 0x1000;   // its type has a production row: a facility that works
inline constexpr uint32_t kStructure = 0x2000;  // a structure placed on its hex
inline constexpr uint32_t kDead = 0x8000;
inline constexpr uint32_t kReducedSpeed = 0x80000;
inline constexpr uint32_t kOnCarrier = 0x100000;
inline constexpr uint32_t kUnchanged = 0x2000000;  // unchanged since the unit's last turn
inline constexpr uint32_t kFullySupplied = 0x4000000;
inline constexpr uint32_t kLoadRequest = 0x8000000;  // a carrier asks to load again at its next turn
inline constexpr uint32_t kHeldBack = 0x40000000;  // left out of the hex summaries
}  // namespace unit_flags

// Bit of UnitRecord::stateFlags: the unit's combat profile (beside the record) was built from its
// present state. A mark of this machine's cache, not of the game: the walk of a game part leaves it
// out, so a loaded game (which has no profiles) and its never-saved twin store and compare alike.
inline constexpr uint32_t kCombatProfileValid = 1u << 30;

namespace move_flags {
inline constexpr uint32_t kReplan = 0x2;
inline constexpr uint32_t kNoBase = 0x4000;
inline constexpr uint32_t kCancelledBits = 0x902;  // cleared when the destination is cancelled
inline constexpr uint32_t k10000 = 0x10000;
inline constexpr uint32_t kClearedForStatus2 = 0xE1D2;
}  // namespace move_flags

namespace state_flags {
inline constexpr uint32_t k100 = 0x100;
}  // namespace state_flags

inline constexpr uint8_t kHexCentrePosition = 6;  // position byte of a structure at the hex centre

struct UnitRecord {
  uint32_t classWord;              // 0
  uint32_t listNextSlot;           // 4
  uint32_t listPreviousSlot;       // 8
  uint16_t typeNumber;             // 12: 0 = empty record
  uint16_t typeWord2;              // 14
  uint32_t ownedTextSlot;          // 16
  uint8_t byte20;                  // 20
  uint8_t typeClass;               // 21
  uint8_t owner;                   // 22: owner region number
  uint8_t byte23;                  // 23
  uint16_t sightCountdown;         // 24
  uint16_t threatCountdown;        // 26
  uint32_t id;                     // 28: sort key of the unit list and the hex chains
  uint8_t byteGroup32[4];          // 32
  uint32_t word36;                 // 36
  uint32_t orderStamp;             // 40
  float attack;                    // 44
  float defence;                   // 48
  uint8_t byte52;                  // 52
  uint8_t stepCountdown;           // 53
  uint8_t midCountdown;            // 54
  uint8_t longCountdown;           // 55
  int16_t column;                  // 56: the hex position word is 56..59
  int16_t row;                     // 58
  uint32_t contactHex;             // 60
  float facing;                    // 64: radians 0 to 2 pi
  float facingCopy;                // 68
  uint32_t wordGroup72[3];         // 72
  uint8_t lastDirection;           // 84: direction 0..5 of the current or last step, 6 = none
  uint8_t hexMoveCost;             // 85: cached move cost of the unit's hex, 0 = cannot stay
  uint8_t waitCount;               // 86: visits waited; cleared on every order change
  uint8_t launchBatch;             // 87
  uint8_t positionByte;            // 88: structures: 6 = centre, 0..5 = the side in that direction
  uint8_t bytes89[3];              // 89
  float float92;                   // 92
  float float96;                   // 96
  float stocks[3];                 // 100: 108 counts as cargo load
  int32_t rangeEstimate;           // 112
  float strength;                  // 116
  float fullStrength;              // 120
  float damageFraction;            // 124
  float qualityFactors[3];         // 128
  uint8_t actionStep;              // 140: cleared with the orders
  uint8_t basedCount;              // 141
  uint8_t combatBonus;             // 142
  uint8_t cooldown;                // 143
  float moveFactor;                // 144
  float copyCount;                 // 148
  float float152;                  // 152
  float float156;                  // 156
  float float160;                  // 160
  uint8_t counters[4];             // 164: structure counters
  uint32_t word168;                // 168
  uint16_t word172;                // 172
  uint16_t word174;                // 174
  uint32_t flags;                  // 176: unit_flags
  uint32_t moveFlags;              // 180: move_flags
  float tickSpeed;                 // 184
  float speedRatio;                // 188
  float velocityX;                 // 192: pixels per movement step
  float velocityY;                 // 196
  int16_t outstandingChanges;      // 200: of the order blocks
  uint8_t byte202;                 // 202
  uint8_t byte203;                 // 203
  UnitOrders confirmedOrders;      // 204
  UnitOrders workingOrders;        // 268
  int16_t engagedColumn;           // 332
  int16_t engagedRow;              // 334
  uint32_t targetUnit;             // 336: unit link
  uint32_t pathSlots[2];           // 340
  uint32_t stackNext;              // 348: unit link
  uint32_t carrier;                // 352: unit link (0 = not carried)
  uint32_t hexNextSlot;            // 356
  uint32_t stateFlags;             // 360
  uint8_t groupNumber;             // 364
  uint8_t bytes365[3];             // 365
  uint16_t word368;                // 368
  uint16_t word370;                // 370
  uint32_t words372[3];            // 372
  uint32_t storedIdentity;         // 384: the identity that unit links name
  uint32_t word388;                // 388
  uint8_t category;                // 392: 0..4
  uint8_t branch;                  // 393
  uint8_t bytes394[2];             // 394
  RegionSet spotted;               // 396: one bit per region
  uint32_t typeSlot;               // 428
  uint32_t scheduleSlot;           // 432
  uint32_t ownedBufferSlot;        // 436
  uint16_t word440;                // 440
  uint16_t serial;                 // 442
  uint32_t scheduleCountdownSlot;  // 444: see schedule_place_word.h
};

static_assert(sizeof(UnitRecord) == 448);
static_assert(alignof(UnitRecord) == 4);

// Record offsets of the unit links: confirmed order words 7 and 8, working order words 7 and 8, the
// word at 336, the next unit in the stack and the carrier.
inline constexpr std::array<size_t, 7> kUnitLinkOffsets = {232, 236, 296, 300, 336, 348, 352};

// The unit link at one of kUnitLinkOffsets.
inline uint32_t UnitLinkAt(const UnitRecord& rec, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&rec) + offset, sizeof value);
  return value;
}
inline void SetUnitLinkAt(UnitRecord& rec, size_t offset, uint32_t value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&rec) + offset, &value, sizeof value);
}

#define VT_UNIT_AT(field, offset) static_assert(offsetof(UnitRecord, field) == (offset))
VT_UNIT_AT(typeNumber, 12);
VT_UNIT_AT(typeWord2, 14);
VT_UNIT_AT(ownedTextSlot, 16);
VT_UNIT_AT(typeClass, 21);
VT_UNIT_AT(owner, 22);
VT_UNIT_AT(byte23, 23);
VT_UNIT_AT(sightCountdown, 24);
VT_UNIT_AT(threatCountdown, 26);
VT_UNIT_AT(id, 28);
VT_UNIT_AT(word36, 36);
VT_UNIT_AT(orderStamp, 40);
VT_UNIT_AT(attack, 44);
VT_UNIT_AT(defence, 48);
VT_UNIT_AT(stepCountdown, 53);
VT_UNIT_AT(column, 56);
VT_UNIT_AT(row, 58);
VT_UNIT_AT(contactHex, 60);
VT_UNIT_AT(facing, 64);
VT_UNIT_AT(facingCopy, 68);
VT_UNIT_AT(wordGroup72, 72);
VT_UNIT_AT(positionByte, 88);
VT_UNIT_AT(stocks, 100);
VT_UNIT_AT(rangeEstimate, 112);
VT_UNIT_AT(strength, 116);
VT_UNIT_AT(fullStrength, 120);
VT_UNIT_AT(damageFraction, 124);
VT_UNIT_AT(qualityFactors, 128);
VT_UNIT_AT(moveFactor, 144);
VT_UNIT_AT(copyCount, 148);
VT_UNIT_AT(counters, 164);
VT_UNIT_AT(flags, 176);
VT_UNIT_AT(moveFlags, 180);
VT_UNIT_AT(tickSpeed, 184);
VT_UNIT_AT(speedRatio, 188);
VT_UNIT_AT(outstandingChanges, 200);
VT_UNIT_AT(confirmedOrders, 204);
VT_UNIT_AT(workingOrders, 268);
VT_UNIT_AT(engagedColumn, 332);
VT_UNIT_AT(targetUnit, 336);
VT_UNIT_AT(pathSlots, 340);
VT_UNIT_AT(stackNext, 348);
VT_UNIT_AT(carrier, 352);
VT_UNIT_AT(hexNextSlot, 356);
VT_UNIT_AT(stateFlags, 360);
VT_UNIT_AT(groupNumber, 364);
VT_UNIT_AT(storedIdentity, 384);
VT_UNIT_AT(category, 392);
VT_UNIT_AT(branch, 393);
VT_UNIT_AT(spotted, 396);
VT_UNIT_AT(typeSlot, 428);
VT_UNIT_AT(scheduleSlot, 432);
VT_UNIT_AT(scheduleCountdownSlot, 444);
VT_UNIT_AT(ownedBufferSlot, 436);
VT_UNIT_AT(serial, 442);
#undef VT_UNIT_AT
static_assert(offsetof(UnitRecord, confirmedOrders) + 7 * 4 == kUnitLinkOffsets[0]);
static_assert(offsetof(UnitRecord, workingOrders) + 8 * 4 == kUnitLinkOffsets[3]);
