#pragma once
// A picture of the game data ("PICNUMS", pictures 1..1,023): four mesh names with their flags and a
// scale. A stored 40-byte row whose mesh names live beside it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Texture;

inline constexpr int kPictureCount = 1024;

struct StoredPicture {
  uint8_t bytes0[4];       // 0: column 0
  uint32_t flags4;         // 4: columns 1..16
  uint8_t bytes8[4];       // 8: column 17
  uint32_t flags12;        // 12: columns 18..33
  uint16_t words16[2];     // 16: column 34
  uint32_t meshSlots[4];   // 20: PictureRecord::meshNames (column 35)
  float scale;             // 36: column 36; 0 becomes 1.0
};
static_assert(sizeof(StoredPicture) == 40);
static_assert(offsetof(StoredPicture, flags12) == 12);
static_assert(offsetof(StoredPicture, meshSlots) == 20);
static_assert(offsetof(StoredPicture, scale) == 36);

struct PictureRecord : StoredPicture {
  PictureRecord() : StoredPicture{} {}

  std::array<std::string, 4> meshNames;
  // The textures of the meshes, registered when the picture is read (gfx/picture_textures.h). The
  // renderer's handles, kept beside the row: the simulation never uses them.
  std::array<Texture*, 4> meshTextures{};
};
