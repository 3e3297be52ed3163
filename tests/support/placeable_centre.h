#pragma once
// A unit type made into a centre structure that its region may place on any hex it holds without
// a centre, whatever the terrain, coverage or water: placement tests need one that the sample data
// may lack.
#include <cstdint>
#include <optional>

#include "units/place_new_unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

inline void MakePlaceableCentre(UnitType& type) {
  type.typeFlags |= unit_type_flags::kStructure;
  type.typeFlags2 = (type.typeFlags2 | unit_type_flags2::kCentreType | unit_type_flags2::kAnyCoverage) &
                    ~(unit_type_flags2::kNeedsWaterNeighbour | unit_type_flags2::kProducer);
  type.terrainRequirement = 1;
  type.prerequisiteTypes[0] = type.prerequisiteTypes[1] = 0;
}

// The first cell where the region may place the type, by the placement's own check; none without.
inline std::optional<uint32_t> PlaceableCell(CWorld& world, int region, int type) {
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (world.map.Cell(cell)->LoadOwner() == region &&
        PlaceNewUnit(world, cell, false, 0, region, type, 1.0f, true, false, kHexCentrePosition) != 0)
      return cell;
  return std::nullopt;
}
