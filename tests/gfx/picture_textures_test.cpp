// A picture's meshes register their textures, named after the mesh, without loading them.
#include <gtest/gtest.h>

#include "gfx/picture_textures.h"
#include "world/picture_record.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"

namespace picture_textures_test {

TEST(PictureTextures, EachMeshRegistersItsTextureOnceWithoutLoadingIt) {
  TextureList textures{TextureDeviceSettings{}};
  PictureRecord picture;
  picture.meshNames = {"TANK.MSH", "", "x", "TANK.MSH"};
  LoadPicnumTextures(picture, &textures);

  EXPECT_FLOAT_EQ(picture.scale, 1.0f);  // a scale of 0
  ASSERT_NE(picture.meshTextures[0], nullptr);
  EXPECT_EQ(picture.meshTextures[0]->name, "GRAPHICS\\MESHES\\TANK.DDS");
  EXPECT_EQ(picture.meshTextures[1], nullptr);
  EXPECT_EQ(picture.meshTextures[2]->name, "GRAPHICS\\MESHES\\.DDS");  // too short to lose an extension
  EXPECT_EQ(picture.meshTextures[3], picture.meshTextures[0]);
  EXPECT_EQ(textures.Count(), 2);
  EXPECT_EQ(textures.PendingCount(), 0u);

  PictureRecord scaled;
  scaled.scale = 2.5f;
  LoadPicnumTextures(scaled, nullptr);
  EXPECT_FLOAT_EQ(scaled.scale, 2.5f);
}

}  // namespace picture_textures_test
