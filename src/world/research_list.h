#pragma once
// A region's research or build entry: a technology or a unit type that the region works on, with a status
// word per state copy. The world keeps each region's entries in ascending id order and looks them up by id;
// the top byte of an id is the owning region.
#include <cstddef>
#include <cstdint>

// Kinds of item.
namespace item_kind {
inline constexpr int kTechnology = 1;
inline constexpr int kUnitType = 2;
}  // namespace item_kind

// Bits of the two status words.
namespace item_status {
inline constexpr uint32_t kQueued = 0x1;
inline constexpr uint32_t kUnderWay = 0x2;
inline constexpr uint32_t kGiven = 0x08000000;  // known without research
inline constexpr uint32_t kFinished = 0x80000000;
inline constexpr uint32_t kClosed = kGiven | kFinished;
}  // namespace item_status

struct ResearchItemRecord {
  uint32_t listLinks[3];  // 0: the list item's slots; 0 in memory
  uint32_t itemIndex;     // 12: technology or unit type number
  uint8_t kind;           // 16: item_kind
  uint8_t reserved17[3];
  uint32_t workingStatus;    // 20: as the local interface sees it
  uint32_t confirmedStatus;  // 24: as the simulation sees it
  float cost;                // 28: technology cost, or the unit type's value
  uint32_t id;               // 32
  uint32_t reserved36[2];
};
static_assert(sizeof(ResearchItemRecord) == 44);
static_assert(offsetof(ResearchItemRecord, itemIndex) == 12);
static_assert(offsetof(ResearchItemRecord, kind) == 16);
static_assert(offsetof(ResearchItemRecord, workingStatus) == 20);
static_assert(offsetof(ResearchItemRecord, confirmedStatus) == 24);
static_assert(offsetof(ResearchItemRecord, cost) == 28);
static_assert(offsetof(ResearchItemRecord, id) == 32);

class CResearchList {
 public:
  ResearchItemRecord rec{};
  // Made by the working pass of its command on this machine and not yet taken over by the confirmed pass: no
  // part of the game that files and peers share (entries read from files are confirmed).
  bool heldBack = false;

  uint32_t& Status(bool confirmed) { return confirmed ? rec.confirmedStatus : rec.workingStatus; }
  uint32_t Status(bool confirmed) const { return confirmed ? rec.confirmedStatus : rec.workingStatus; }
  // Neither finished nor given.
  bool IsOpen(bool confirmed) const { return (Status(confirmed) & item_status::kClosed) == 0; }
};
