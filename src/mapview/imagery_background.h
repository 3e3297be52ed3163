#pragma once
// The world imagery under a map that has it (imagery_background.cpp): the coarse picture always,
// the detailed tiles when the zoom is close enough.
#include <cstdint>

class CMapView;
class MapCanvas;
class ImageryTiles;
struct CApp;

// The detail divisor of the settings ("MapHDLevel", at least 1): the larger, the closer the view
// must come before the detailed tiles show.
uint32_t ImageryDetailDivisor(const CApp& app);

// The detailed tiles show while the zoom is below the coarse picture's map pixels per pixel divided
// by the divisor, plus 0.1.
bool ImageryDetailShown(float zoom, float ratioX, uint32_t divisor);

// Both stages on the canvas; the detailed stage only over the imagery's own overview (a picture
// drawn from the cells has another scale). The detailed stage marks the tiles it covers in view at `frameTick`
// (asking the loader for those it lacks), draws those loaded, then evicts one tile out of view when
// more than `loadedLimit` are loaded.
void DrawImageryBackground(CMapView& view, MapCanvas& canvas, ImageryTiles& tiles, uint32_t frameTick, uint32_t divisor,
                           uint32_t loadedLimit);

// The same with the GUI manager's tiles and frame tick and the program's settings.
void DrawImageryBackground(CMapView& view, MapCanvas& canvas);
