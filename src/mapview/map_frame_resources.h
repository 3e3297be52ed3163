#pragma once
// What the map frame keeps from one frame to the next that lives on the graphics device: the hex
// mask loaded on the first frame, the terrain picture of far zooms and the decal, road and rail textures. They are
// held here, not in statics, so they go with ReleaseTextures before the device does and are made again on the next
// frame.
#include <array>

#include "mapview/far_terrain.h"

class Texture;
class TextureList;

struct MapFrameResources {
  // Forgets the textures found on the texture list (the list frees them).
  void Release() {
    hexMask = nullptr;
    hexMaskLooked = false;
    farTerrain.Release();
    decalTextures = {};
    routeTextures = {};
  }

  // A texture registered on first use (null when the texture list has none for it).
  struct LazyTexture {
    Texture* texture = nullptr;
    bool looked = false;
  };

  Texture* hexMask = nullptr;  // "GRAPHICS\\MESHES\\HexMask.dds", looked up once
  bool hexMaskLooked = false;
  FarTerrain farTerrain;                       // the terrain picture of far zooms
  std::array<LazyTexture, 256> decalTextures;  // "-GRAPHICS\\MESHES\\TER%03d.DDS" by code
  std::array<LazyTexture, 8> routeTextures;    // "-GRAPHICS\\MESHES\\Road%d.DDS", then "Rail%d.DDS"
};
