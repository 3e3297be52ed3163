#pragma once
// The global texture list. Stand-in: no textures are loaded, so freeing it has nothing to release.
void FreeTextureList();
