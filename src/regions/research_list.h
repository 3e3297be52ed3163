#pragma once
// A region's research or build entry. Until the research subsystem is built it carries only its
// stored bytes; the world looks entries up by the id at byte 32, whose top byte is the owning region.
#include <cstddef>
#include <cstdint>

// Bits of the two status words of an entry.
namespace item_status {
inline constexpr uint32_t kQueued = 0x1;
inline constexpr uint32_t kUnderWay = 0x2;
inline constexpr uint32_t kGiven = 0x08000000;
inline constexpr uint32_t kProgressedToday = 0x20000000;
inline constexpr uint32_t kSelectedToday = 0x40000000;
inline constexpr uint32_t kFinished = 0x80000000;
}  // namespace item_status

// Values of ResearchItemRecord::kind.
namespace item_kind {
inline constexpr uint8_t kTechnology = 1;
inline constexpr uint8_t kUnitType = 2;
}  // namespace item_kind

struct ResearchItemRecord {
  uint8_t bytes0[12];
  uint32_t itemIndex;        // 12: technology or unit type number
  uint8_t kind;              // 16: item_kind
  uint8_t reserved17[3];
  uint32_t workingStatus;    // 20: item_status bits as the local interface sees them
  uint32_t confirmedStatus;  // 24: item_status bits as the simulation sees them
  float cost;                // 28: remaining cost
  uint32_t id;               // 32
  uint8_t bytes36[8];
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
};
