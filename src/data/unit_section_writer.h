#pragma once
// Writing the world's units as an order-of-battle section: "OOB" for units, "OOF" for structures.
#include <cstdint>

class CSchemaWriter;
class CWorld;

// The header, then one line per live, typed unit of the kind in unit-id order; the type column
// holds the unit's position as "X:%03d Y:%03d" (nothing for a unit without one).
void WriteUnitSection(CSchemaWriter& writer, CWorld& world, int slot, int32_t sectionNumber);
