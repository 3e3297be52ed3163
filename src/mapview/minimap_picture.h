#pragma once
// The minimap's picture for the loaded map: the overview of its world imagery,
// "GRAPHICS\\Imagery\\<imagery name>.PNG" held at 256 by 256, or, for a map without imagery (or
// whose picture cannot be read), a picture drawn from its cells: each hex a 4 by 4 block in the
// colour the map gives its owner (OwnerColour), unowned hexes dark.
#include "gfx/device_texture.h"

class CWorld;

// The picture drawn from the map's cells; none for an empty map.
DeviceTexturePtr DrawMapOverview(const CWorld& world);
// The imagery's overview when it can be read, else the drawn one.
DeviceTexturePtr MinimapPictureFor(const CWorld& world);
