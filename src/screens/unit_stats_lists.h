#pragma once
// The statistics popup's list of what a unit carries.
#include <cstdint>

class CGameInterface;
class CUnitList;
class Coblistbox;

// Where the list's explanations live among the localised phrases: a unit without a type, a unit
// that is itself carried (its type has a size), a carrier with nothing aboard, a unit that carries
// nothing.
namespace unit_stats_phrase {
inline constexpr int kNoType = 80;
inline constexpr int kCarriedKind = 81;
inline constexpr int kEmptyCarrier = 82;
inline constexpr int kCarriesNothing = 83;
}  // namespace unit_stats_phrase

// Categories of a stack member that the list's filterMask selects (0: all), and the load row.
namespace unit_stats_filter {
inline constexpr uint32_t kLoadRow = 0x10;
inline constexpr uint32_t kAttached = 0x20;
inline constexpr uint32_t kFree = 0x40;
inline constexpr uint32_t kAny = 0x1;
}  // namespace unit_stats_filter

// Nothing without a unit. With kLoadRow and a type that carries, first a row "load / capacity". Then
// the members of the stack a unit that is not itself carried carries, with strength: free ones in
// group 0 (from "USTAT1B_LB1"), attached ones in group 1 ("USTAT1B_LB2"), keyed by their type's name
// (sort selector 0) or class (largest first), valued by the unit. Without a member, one explanation
// row. Returns the number of members listed.
int32_t FillUnitStatsList(CGameInterface& ui, Coblistbox& list, CUnitList* unit, bool grouped);
