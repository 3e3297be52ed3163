#pragma once
// Units bound to a base (unit flag 0x20): their base hex in confirmed order word 4, a home structure
// on that hex of their own kind, and missions sent by order types 50 to 69 with mission bits in the
// low byte of order word 1. A mission splits off what the unit does not need, waits half a day,
// travels to its hex, rolls there each visit whether it is found out, and carries out its bits: a
// facility damaged (0x4), a technology or a design taken (0x2), the hex owner shaken (0x8), until it
// succeeds or its days run out; then the unit goes home and joins a waiting unit of its kind.
// Every chance is a remainder of a hash of the unit id, the tick, the day and the session's shared
// value, so every machine draws the same. Simulation thread, under the simulation lock.
#include <cstdint>

class CUnitList;
class CWorld;

// Bits of the low byte of order word 1.
namespace mission_bits {
inline constexpr uint32_t kTheft = 0x2;        // a technology or a design
inline constexpr uint32_t kSabotage = 0x4;     // a facility damaged
inline constexpr uint32_t kDestabilise = 0x8;  // the hex owner shaken
inline constexpr uint32_t kAnyHex = 0x80;      // the destination may be the unit's own ground
inline constexpr uint32_t kAll = 0xFF;
}  // namespace mission_bits

// Bit of order word 12: the mission was prepared (its strength split off, the counter raised).
inline constexpr uint32_t kMissionPrepared = 0x4000000;

// The type numbers of the facilities a theft may target: technologies, and designs by branch 0..3.
inline constexpr uint16_t kTechnologyTheftTarget = 21100;
inline constexpr uint16_t kFirstDesignTheftTarget = 21210;
inline constexpr uint16_t kLastDesignTheftTarget = 21213;

// The hash every chance of a mission visit is drawn from, in wrapping 32-bit arithmetic.
uint32_t MissionHash(uint32_t unitId, uint32_t tick, uint32_t day, uint32_t sessionValue, uint32_t missionIndex);

// The visit's work for a base-bound unit. False when the unit left the game (its turn ends without a
// new delay).
bool RunBaseBoundActivities(CWorld& world, CUnitList& unit);
