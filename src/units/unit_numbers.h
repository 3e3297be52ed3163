#pragma once
// The numbers the unit rules share: a unit's branch, the movement group of aircraft that circle
// where they arrive, and the relation mask of a search that takes every relation.
#include <cstdint>

// A unit's branch (`UnitRecord::branch`): its category, with units under water counted as ships
// and type class 8 as the fourth branch. The bases, the entry sets and the readiness of a region
// are kept per branch.
inline constexpr int kGroundBranch = 0;
inline constexpr int kAirBranch = 1;
inline constexpr int kNavalBranch = 2;
inline constexpr int kFourthBranch = 3;

// The movement group (`UnitType::group`) of aircraft that circle where they arrive instead of
// landing there; the rules of their turns, fuel, sight and hand-outs ask for it by this number.
inline constexpr int kCirclingGroup = 13;

// A relation mask (the four relation bits of the hex unit and route searches) that takes every
// relation.
inline constexpr uint32_t kAnyRelation = 15;
