#pragma once
// The pseudo-random words the input benchmarks draw pointer positions and choices from: the same
// fixed sequence on every run, so runs compare.
#include <cstdint>

class PointerSequence {
 public:
  // The next 24-bit word.
  uint32_t Next() {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) & 0xFFFFFF;
  }

 private:
  uint32_t seed_ = 12345;
};
