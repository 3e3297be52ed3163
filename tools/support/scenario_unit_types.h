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

void FillUnitTypes(CWorld& world);

// The numbers of every type FillUnitTypes fills, ascending.
std::span<const uint16_t> UnitTypeNumbers();

}  // namespace scenario
