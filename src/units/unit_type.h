#pragma once
// A unit type: one 256-byte record of the world's unit-type table. Until the unit-type data are
// built it names only the fields that the hex chains read; the rest is carried as stored.
#include <cstddef>
#include <cstdint>

// Bits of UnitType::typeFlags2.
namespace unit_type_flags2 {
inline constexpr uint32_t kCity = 0x40;  // a unit of this type makes its hex a city
}  // namespace unit_type_flags2

struct UnitType {
  uint8_t bytes0[144];
  uint32_t typeFlags;   // 144: flag word 1
  uint32_t typeFlags2;  // 148: flag word 2
  uint8_t bytes152[104];
};
static_assert(sizeof(UnitType) == 256);
static_assert(offsetof(UnitType, typeFlags) == 144);
static_assert(offsetof(UnitType, typeFlags2) == 148);
