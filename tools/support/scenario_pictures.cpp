#include "support/scenario_pictures.h"

#include <array>
#include <cstdio>

#include "world/world.h"

namespace scenario {

namespace {

// Mobile units are drawn 30 times their picture's scale times their class's scale on the move
// (1.6 for the army's class, 1.0 for the air force's, 0.15 for the navy's): these scales give meshes
// of about 15 map pixels, a structure about 14 in the centre of its hex.
constexpr std::array<PictureSpec, 5> kPictures = {{
    {UnitShape::kInfantry, 0xFFFF8C1Au, 0.04f},
    {UnitShape::kArmour, 0xFFB02828u, 0.042f},
    {UnitShape::kShip, 0xFFE8E8E8u, 0.48f},
    {UnitShape::kAircraft, 0xFF30C8FFu, 0.072f},
    {UnitShape::kStructure, 0xFFFFE040u, 1.6f},
}};

constexpr uint8_t kPartPresent = 0x80;
constexpr uint8_t kEverySubset = 15;

}  // namespace

std::span<const PictureSpec> PictureSpecs() { return kPictures; }

uint16_t PictureOfKind(uint8_t kind) {
  UnitShape shape = UnitShape::kStructure;
  if (kind == 1)
    shape = UnitShape::kArmour;
  else if (kind <= 2)
    shape = UnitShape::kInfantry;
  else if (kind <= 5)
    shape = UnitShape::kAircraft;
  else if (kind == 6 || kind == 7 || kind == 24)
    shape = UnitShape::kShip;
  return static_cast<uint16_t>(shape);
}

void FillPictures(CWorld& world) {
  for (const PictureSpec& spec : kPictures) {
    const auto number = static_cast<uint16_t>(spec.shape);
    PictureRecord& picture = world.pictures[number];
    picture = PictureRecord();
    picture.bytes0[0] = kPartPresent;  // one part of kind 0: the picture's first texture
    picture.bytes8[0] = kEverySubset;
    picture.words16[0] = number;
    char name[16];
    // The texture's name: its last four characters become ".DDS" when the picture is read.
    std::snprintf(name, sizeof name, "UNIT%03d.DDS", number);
    picture.meshNames[0] = name;
    picture.scale = spec.scale;
  }
}

}  // namespace scenario
