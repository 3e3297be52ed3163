#pragma once
// The textures of a picture's meshes: each mesh "NAME.x" has its texture "GRAPHICS\\MESHES\\NAME.DDS",
// registered on a texture list without being loaded (it loads when first used).
struct PictureRecord;
class TextureList;

// A scale of 0 becomes 1.0; each mesh name present registers its texture on `textures` (none when
// null) and the picture keeps the handle.
void LoadPicnumTextures(PictureRecord& picture, TextureList* textures);
