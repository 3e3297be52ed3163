#pragma once
// The program's 15-bit random numbers (0 to 32767), seeded once at start-up. Simulation code that
// every peer runs never draws from it.
#include <cstdint>

namespace platform {

void SeedRandom(uint32_t seed);
int Random15();  // 0 .. 32767

}  // namespace platform
