#pragma once
// A region's research or build entry. Until the research subsystem is built it carries only its
// stored bytes; the world looks entries up by the id at byte 32, whose top byte is the owning region.
#include <cstddef>
#include <cstdint>

struct ResearchItemRecord {
  uint8_t bytes0[32];
  uint32_t id;  // 32
  uint8_t bytes36[8];
};
static_assert(sizeof(ResearchItemRecord) == 44);
static_assert(offsetof(ResearchItemRecord, id) == 32);

class CResearchList {
 public:
  ResearchItemRecord rec{};
};
