#pragma once
// A loan or recurring deal payment on the world's loans list. Until the loans subsystem is built it
// carries only its stored 64 bytes; the world looks loans up by the id at byte 60.
#include <cstddef>
#include <cstdint>

struct LoanRecord {
  uint8_t bytes0[60];
  uint32_t id;  // 60
};
static_assert(sizeof(LoanRecord) == 64);
static_assert(offsetof(LoanRecord, id) == 60);

class CLoans {
 public:
  LoanRecord rec{};
};
