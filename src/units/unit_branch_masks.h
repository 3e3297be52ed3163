#pragma once
// The branches' masks of a unit type's branch word: which of the four branches (ground, air, naval,
// the fourth) a type works for. Shared by the hex's daily structure pass and the unit finders.
#include <cstdint>

#include "world/unit_type.h"

inline constexpr int kUnitBranchCount = 4;
inline constexpr uint32_t kBranchMasks[kUnitBranchCount] = {0x7F, 0x7E80, 0x1F8000, 0x100};

// True when the type's branch word shares a bit with the branch's mask; false for a branch outside 0..3.
inline bool TypeWorksForBranch(const UnitTypeRecord& type, int branch) {
  return branch >= 0 && branch < kUnitBranchCount && (type.branchWord & kBranchMasks[branch]) != 0;
}
