#pragma once
// What the map frame keeps from one frame to the next that lives on the graphics device: the hex
// mask loaded on the first frame, the terrain picture of far zooms (and, as their passes come, the imagery proxy, the
// decoration, road and rail textures and the HUD screen caches). They are held here, not in statics, so they go with
// ReleaseTextures before the device does and are made again on the next frame.
#include "mapview/far_terrain.h"

class Texture;
class TextureList;

struct MapFrameResources {
  // Forgets the textures found on the texture list (the list frees them).
  void Release() {
    hexMask = nullptr;
    hexMaskLooked = false;
    farTerrain.Release();
  }

  Texture* hexMask = nullptr;  // "GRAPHICS\\MESHES\\HexMask.dds", looked up once
  bool hexMaskLooked = false;
  FarTerrain farTerrain;  // the terrain picture of far zooms
};
