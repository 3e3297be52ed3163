#pragma once
// The sample scenario's unit pictures: one solid shape per family (infantry, armour, ships,
// aircraft, structures), each a one-part picture whose mesh "UNIT%03d.x" has the picture's number
// and whose texture "UNIT%03d.DDS" (named in the picture's first mesh-name column) is a solid colour. Unit types name
// their picture in data column 2; the pictures are written to the "PICNUMS" section of the unit data file.
#include <cstdint>
#include <span>

class CWorld;

namespace scenario {

enum class UnitShape : uint8_t { kInfantry = 1, kArmour, kShip, kAircraft, kStructure };

struct PictureSpec {
  UnitShape shape;  // its number is the picture's and the mesh's
  uint32_t colour;  // ARGB of its texture
  float scale;      // the picture's model scale
};

std::span<const PictureSpec> PictureSpecs();

// The picture of a unit type's kind byte (0..2 land, 3..5 air, 6, 7 and 24 naval, 29 structures).
uint16_t PictureOfKind(uint8_t kind);

// Fills the pictures' rows (numbers 1..5) of the world.
void FillPictures(CWorld& world);

}  // namespace scenario
