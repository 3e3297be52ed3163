#pragma once
// Writing the world's units as order-of-battle sections: "OOB" for units, "OOF" for structures, and
// the structure list file of a map.
#include <cstdint>
#include <string_view>

#include "platform/result_codes.h"

class CSchemaWriter;
class CWorld;

// One section per owner (section number = unit byte 23 x 100 + owner byte, which the reader turns
// back into those bytes), in ascending number; in each, one line per live, typed unit of the kind in
// unit-id order. The text column holds, for "OOB", the unit's position as "X:%03d Y:%03d" (nothing
// for a unit without one) and, for "OOF", the place name of the structure's hex (empty when the hex
// has none), which the reader gives back to the hex. Without units of the kind, one empty section 0.
void WriteUnitSections(CSchemaWriter& writer, CWorld& world, int slot);

// "MAPS\\" + name + ".OOF": the map's structures as "OOF" sections. kResultFail when the file could
// not be written whole (the old file then stays).
ResultCode WriteOofFile(CWorld& world, std::string_view name, std::string_view folder = "MAPS\\");
