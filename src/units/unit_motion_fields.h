#pragma once
// The unit record's fields and bits that the movement reads and writes under the names of what they
// hold: the target facing (68), the drawing offset from the hex centre (72, 76; the map frame draws
// the unit there), the aim angle and its target (80, 92), and the flags of motion. Fields that the
// map frame reads change in one whole atomic store each (world/unit_record.h).
#include <bit>
#include <cstdint>

#include "world/unit_record.h"

namespace motion_flags {
inline constexpr uint32_t kTurned = 0x100;            // unit flag: turned or moved in its last turn
inline constexpr uint32_t kAmongEnemies = 0x40;       // unit flag: it stands on enemy ground that enemies hold
inline constexpr uint32_t kFatigued = 0x40000;        // unit flag
inline constexpr uint32_t kTurnedBack = 0x400000;     // unit flag: turned back from ground it may not enter
inline constexpr uint32_t kHexRefused = 0x80000000u;  // unit flag: its last change of hex was refused
inline constexpr uint32_t kOwnerAlerted = 0x1000;     // move flag: the hex owner's AI was told of it here
inline constexpr uint32_t kStockOutTold = 0x8;        // move flag: its AI was told it ran out; cleared once supplied
inline constexpr uint32_t kArrived = 0x1;             // order word 12: the unit entered its destination
}  // namespace motion_flags

// Quality factor E (156): experience, which shortens a ground unit's cooldown.
inline float QualityE(const UnitRecord& rec) { return rec.float156; }

inline float TargetFacing(const UnitRecord& rec) { return rec.facingCopy; }
inline void SetTargetFacing(UnitRecord& rec, float value) { StoreUnitField(rec.facingCopy, value); }

inline float DrawOffsetX(const UnitRecord& rec) { return std::bit_cast<float>(rec.wordGroup72[0]); }
inline float DrawOffsetY(const UnitRecord& rec) { return std::bit_cast<float>(rec.wordGroup72[1]); }
inline void SetDrawOffset(UnitRecord& rec, float x, float y) {
  StoreUnitField(rec.wordGroup72[0], std::bit_cast<uint32_t>(x));
  StoreUnitField(rec.wordGroup72[1], std::bit_cast<uint32_t>(y));
}

inline float AimAngle(const UnitRecord& rec) { return std::bit_cast<float>(rec.wordGroup72[2]); }
inline void SetAimAngle(UnitRecord& rec, float value) { rec.wordGroup72[2] = std::bit_cast<uint32_t>(value); }
inline float& AimTarget(UnitRecord& rec) { return rec.float92; }
