#pragma once
// One map cell (16 bytes, stored as is in map files), and the 4-byte value entry that follows the
// cell array, one per cell.
//
// The occupancy byte and the cell-flag byte summarise the cell's unit chain and are changed by any
// thread that links units; they are read and changed only through the atomic helpers below. So are
// the owner byte and the link bytes (countdown, slots, both flag bytes) while a game runs: the
// simulation thread changes them while posting threads read them and lay working-copy links.
#include <atomic>
#include <cstddef>
#include <cstdint>

// Bits of HexCell::occupancy.
namespace hex_occupancy {
inline constexpr uint8_t kCategoryBits = 0x1F;  // bit n: a unit of category n (bit 4 also structures)
inline constexpr uint8_t kStructure = 0x10;
inline constexpr uint8_t kCaptureTouched = 0x40;
inline constexpr uint8_t kSecondWearForm = 0x80;
}  // namespace hex_occupancy

// Bits of HexCell::cellFlags.
namespace hex_cell_flags {
inline constexpr uint8_t kCapabilities = 0x38;
inline constexpr uint8_t kFeature = 0x08;  // the first capability: the hex feature (a crossing) stands there
inline constexpr uint8_t kCity = 0x40;
}  // namespace hex_cell_flags

// Link bytes: a slot byte holds end A's direction in bits 0-2 and end B's in bits 3-5 (6 = none),
// the kind in bit 6 and "in use" in bit 7; each flag byte holds one nibble per slot (low nibble slot
// 0) with the bits below.
namespace hex_link_bits {
inline constexpr uint8_t kEndAPresent = 0x1;
inline constexpr uint8_t kEndBPresent = 0x2;
inline constexpr uint8_t kEndsPresent = 0x3;
inline constexpr uint8_t kUnderConstruction = 0x4;
inline constexpr uint8_t kClosed = 0x8;
inline constexpr uint8_t kSecondKind = 0x40;
inline constexpr uint8_t kInUse = 0x80;
}  // namespace hex_link_bits

struct HexCell {
  uint8_t owner;               // 0: region number (0 none)
  uint8_t secondRegion;        // 1
  uint8_t level;               // 2: in 1/240
  uint8_t linkCountdown;       // 3
  uint8_t coverage;            // 4
  uint8_t terrain;             // 5: low 5 bits index the terrain table
  uint8_t occupancy;           // 6: hex_occupancy
  uint8_t cellFlags;           // 7: hex_cell_flags
  uint8_t linkSlots[2];        // 8
  uint8_t workingLinkFlags;    // 10: low nibble slot 0, high nibble slot 1
  uint8_t confirmedLinkFlags;  // 11
  uint16_t placeName;          // 12: index into the place-name table (0 = no name)
  uint8_t theatreArea;         // 14: 0..63
  uint8_t theatre;             // 15: low 5 bits

  // The terrain byte's high bits (developing, built up) and the coverage byte change at the end of
  // day and in the sweep while the map is drawn: both are read and changed through these helpers.
  uint8_t LoadTerrain() const { return Atomic(terrain).load(std::memory_order_relaxed); }
  void SetTerrainBits(uint8_t bits) { Atomic(terrain).fetch_or(bits, std::memory_order_relaxed); }
  void ClearTerrainBits(uint8_t bits) {
    Atomic(terrain).fetch_and(static_cast<uint8_t>(~bits), std::memory_order_relaxed);
  }
  // The whole terrain byte (the map editor's brush).
  void StoreTerrain(uint8_t value) { Atomic(terrain).store(value, std::memory_order_relaxed); }
  uint8_t LoadCoverage() const { return Atomic(coverage).load(std::memory_order_relaxed); }
  void StoreCoverage(uint8_t value) { Atomic(coverage).store(value, std::memory_order_relaxed); }
  uint8_t TerrainIndex() const { return LoadTerrain() & 0x1F; }
  uint8_t TheatreIndex() const { return theatre & 0x1F; }

  uint8_t LoadOccupancy() const { return Atomic(occupancy).load(std::memory_order_acquire); }
  void SetOccupancyBits(uint8_t bits) { Atomic(occupancy).fetch_or(bits, std::memory_order_acq_rel); }
  void ClearOccupancyBits(uint8_t bits) {
    Atomic(occupancy).fetch_and(static_cast<uint8_t>(~bits), std::memory_order_acq_rel);
  }
  void StoreOccupancy(uint8_t value) { Atomic(occupancy).store(value, std::memory_order_release); }
  uint8_t LoadOwner() const { return Atomic(owner).load(std::memory_order_acquire); }
  // The second region byte (the previous owner), which captures change on the simulation thread.
  uint8_t LoadSecondRegion() const { return Atomic(secondRegion).load(std::memory_order_acquire); }
  void StoreOwner(uint8_t value) { Atomic(owner).store(value, std::memory_order_release); }
  void StoreSecondRegion(uint8_t value) { Atomic(secondRegion).store(value, std::memory_order_release); }
  uint8_t LoadLinkCountdown() const { return Atomic(linkCountdown).load(std::memory_order_acquire); }
  void StoreLinkCountdown(uint8_t value) { Atomic(linkCountdown).store(value, std::memory_order_release); }
  uint8_t LoadLinkSlot(int slot) const { return Atomic(linkSlots[slot & 1]).load(std::memory_order_acquire); }
  void StoreLinkSlot(int slot, uint8_t value) {
    Atomic(linkSlots[slot & 1]).store(value, std::memory_order_release);
  }
  // The working (confirmed = false) or confirmed link flag byte.
  uint8_t LoadLinkFlags(bool confirmed) const {
    return Atomic(confirmed ? confirmedLinkFlags : workingLinkFlags).load(std::memory_order_acquire);
  }
  void StoreLinkFlags(bool confirmed, uint8_t value) {
    Atomic(confirmed ? confirmedLinkFlags : workingLinkFlags).store(value, std::memory_order_release);
  }
  void SetLinkFlagBits(bool confirmed, uint8_t bits) {
    Atomic(confirmed ? confirmedLinkFlags : workingLinkFlags).fetch_or(bits, std::memory_order_acq_rel);
  }
  void ClearLinkFlagBits(bool confirmed, uint8_t bits) {
    Atomic(confirmed ? confirmedLinkFlags : workingLinkFlags)
        .fetch_and(static_cast<uint8_t>(~bits), std::memory_order_acq_rel);
  }

  uint8_t LoadCellFlags() const { return Atomic(cellFlags).load(std::memory_order_acquire); }
  void SetCellFlagBits(uint8_t bits) { Atomic(cellFlags).fetch_or(bits, std::memory_order_acq_rel); }
  void ClearCellFlagBits(uint8_t bits) {
    Atomic(cellFlags).fetch_and(static_cast<uint8_t>(~bits), std::memory_order_acq_rel);
  }

 private:
  static std::atomic_ref<uint8_t> Atomic(const uint8_t& byte) {
    return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(byte));
  }
};
static_assert(sizeof(HexCell) == 16);
static_assert(offsetof(HexCell, coverage) == 4);
static_assert(offsetof(HexCell, occupancy) == 6);
static_assert(offsetof(HexCell, cellFlags) == 7);
static_assert(offsetof(HexCell, linkSlots) == 8);
static_assert(offsetof(HexCell, workingLinkFlags) == 10);
static_assert(offsetof(HexCell, confirmedLinkFlags) == 11);
static_assert(offsetof(HexCell, placeName) == 12);
static_assert(offsetof(HexCell, theatreArea) == 14);
static_assert(offsetof(HexCell, theatre) == 15);

// The value of a cell's packed value code (the low half of its value entry): the code with its two
// low bits cleared, shifted left by 8 when bit 1 is set and then by 4 when bit 0 is set.
constexpr uint32_t DecodeHexValue(uint16_t code) {
  uint32_t value = code & 0xFFFCu;
  if (code & 0x2) value <<= 8;
  if (code & 0x1) value <<= 4;
  return value;
}
// The packed code of a value: exact below 65,536, else kept to 14 significant bits with the scale in
// the two low bits. Values beyond the largest code take the largest code.
constexpr uint16_t EncodeHexValue(uint32_t value) {
  constexpr uint32_t kLargest = 0xFFFCu << 12;
  if (value > kLargest) value = kLargest;
  if (value < 0x10000u) return static_cast<uint16_t>(value & 0xFFFCu);
  if (value < 0x100000u) return static_cast<uint16_t>((value >> 4 & 0xFFFCu) | 0x1u);
  if (value < 0x1000000u) return static_cast<uint16_t>((value >> 8 & 0xFFFCu) | 0x2u);
  return static_cast<uint16_t>((value >> 12 & 0xFFFCu) | 0x3u);
}
constexpr uint16_t HexValueCode(uint32_t entry) { return static_cast<uint16_t>(entry & 0xFFFF); }
constexpr uint16_t HexResourceLevels(uint32_t entry) { return static_cast<uint16_t>(entry >> 16); }
