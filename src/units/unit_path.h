#pragma once
// A unit's route, owned by its unit. Until routes are built it carries only the 64 bytes of its head
// that a game part stores.
#include <array>
#include <cstdint>

class CUnitPath {
 public:
  std::array<uint8_t, 64> head{};
};
