#pragma once
// The sample scenario's 24 unit types: one or more per category (land, air, naval, submarine), the
// special types that game rules create (levy, militia, garrison, the goal unit, landing craft), the
// centre and automatic centre structures, three facilities with input rows, the hex feature, the
// link junction and the two link kinds. Records are filled as the data file gives them, before the
// loader derives its fields.
#include <cstdint>
#include <span>

class CWorld;

namespace scenario {

// The class byte of each branch's types: the branches' masks of the class bits take classes 0..6
// as army, 7 and 9..14 as air force and 15..20 as navy (8 is the fourth branch). Structures are
// of class 0.
inline constexpr uint8_t kArmyClass = 1, kAirClass = 9, kNavalClass = 16, kStructureClass = 0;

void FillUnitTypes(CWorld& world);

// The numbers of every type FillUnitTypes fills, ascending.
std::span<const uint16_t> UnitTypeNumbers();

}  // namespace scenario
