#pragma once
// The carrier a region's listed units are put aboard by the carrier buttons of a unit list that
// name no carrier of their own: the player picks it by selecting it. It is the first unit of the
// working selection that belongs to the region, is alive, is not carried itself and whose type
// offers room for units (TransportCapacity above 0). None when the selection holds no such unit.
#include <cstdint>
#include <span>

class CUnitList;
class CWorld;

const CUnitList* RegionCarrier(CWorld& world, std::span<const uint32_t> selection, int region);
