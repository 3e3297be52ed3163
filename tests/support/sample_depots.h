#pragma once
// Bases in the sample game to build units at: the sample's data has no base type, so its city type
// is made a base for ground units with room for a few of them.
#include <cstdint>

class CWorld;

namespace sample_depots {

inline constexpr uint16_t kCityType = 21010;
inline constexpr uint8_t kRoom = 8;

// Makes the city type a base with room for kRoom units and returns the hex of a city of `region` on
// its own ground (0 when it has none).
uint32_t ReadyGroundBase(CWorld& world, int region);

}  // namespace sample_depots
