#pragma once
// The sample scenario's regions and forces: one region record per plan with every key the set-up
// and the economy read, each region's cities and facilities as structures, and its order of battle
// (infantry in every city, armour, artillery, two air wings, a frigate and a submarine) as units of
// the world, owned by the region's scenario id.
#include <memory>
#include <vector>
#include "regions/region_sections.h"


class CRegion;
class CWorld;

namespace scenario {

// Structures and units per region.
inline constexpr int kStructuresPerRegion = 6;
inline constexpr int kUnitsPerRegion = 9;

struct RegionSection {
  std::unique_ptr<CRegion> region;
  RegionSectionEntry entry;  // what the "CVP" section of the region writes
};

std::vector<RegionSection> MakeRegions();

// Adds the structures and the order of battle to the world's unit list. False when two
// structures would share a hex (each hex takes one, so no structure finds another's mark on it).
bool PlaceForces(CWorld& world);

}  // namespace scenario
