#pragma once
// The minimap's picture for the loaded map: while the map is drawn from its world imagery, the
// imagery's overview "GRAPHICS\\Imagery\\<imagery name>.PNG" at its own size (the coarse stage of
// the imagery background draws its tiles); otherwise (or when the picture cannot be read) a
// picture drawn from its cells: each hex a 4 by 4 block in the
// colour the map gives its owner (OwnerColour), unowned hexes dark.
#include "gfx/device_texture.h"

class CWorld;

// The picture drawn from the map's cells; none for an empty map.
DeviceTexturePtr DrawMapOverview(const CWorld& world);
// The imagery's overview when the map is drawn from it and it can be read, else none.
DeviceTexturePtr LoadImageryOverview(const CWorld& world);
