#pragma once
// The GUI manager's single interface textures: the map's hex mask and line, a 128 by 128 scratch
// texture, the terrain, unit-group, unit and extra sprite sheets, the cabinet and avatar pictures and
// the two backgrounds. Each slot owns its texture (the texture list holds every texture; a slot's
// is deleted through it).
#include <array>
#include <cstdint>

class Texture;

struct UiTextureSlots {
  static constexpr int kUnitGroupSheets = 5;

  // Deletes every slot's texture, empties the slots and clears the bitmaps-loaded flag.
  void Release();

  Texture* hexAlpha = nullptr;
  Texture* line = nullptr;
  Texture* scratch128 = nullptr;
  Texture* terrainBits = nullptr;
  std::array<Texture*, kUnitGroupSheets> unitGroupBits{};
  Texture* unitBits = nullptr;
  Texture* extraBits = nullptr;
  Texture* cabinet = nullptr;
  Texture* avatar = nullptr;
  Texture* background = nullptr;
  Texture* menuBackground = nullptr;
  int32_t bitmapsLoaded = 0;  // 1 once the game's sheets were created
};
