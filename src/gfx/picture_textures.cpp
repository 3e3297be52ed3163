#include "gfx/picture_textures.h"

#include <string>

#include "gfx/texture_list.h"
#include "world/picture_record.h"

namespace {

constexpr size_t kExtensionLength = 4;

// "-GRAPHICS\\MESHES\\" and the mesh name with its last four characters replaced by ".DDS"; a name
// of four characters or fewer is replaced whole.
std::string MeshTextureName(const std::string& mesh) {
  const size_t kept = mesh.size() > kExtensionLength ? mesh.size() - kExtensionLength : 0;
  return "-GRAPHICS\\MESHES\\" + mesh.substr(0, kept) + ".DDS";
}

}  // namespace

void LoadPicnumTextures(PictureRecord& picture, TextureList* textures) {
  if (picture.scale == 0.0f) picture.scale = 1.0f;
  if (textures == nullptr) return;
  for (size_t i = 0; i < picture.meshNames.size(); ++i) {
    if (picture.meshNames[i].empty()) continue;
    picture.meshTextures[i] = textures->FindTexture(MeshTextureName(picture.meshNames[i]).c_str());
  }
}
