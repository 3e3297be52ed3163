/*
 * Deletes the interface textures and empties their slots, so that a second release deletes nothing
 * and the loaders see the slots as empty.
 */
#include "gui/ui_texture_slots.h"

#include "gfx/texture.h"

namespace {

void Delete(Texture*& texture) {
  delete texture;
  texture = nullptr;
}

}  // namespace

void UiTextureSlots::Release() {
  Delete(hexAlpha);
  Delete(line);
  Delete(scratch128);
  Delete(terrainBits);
  // Taken by reference, so that the array's own pointers become null and not copies of them.
  for (Texture*& sheet : unitGroupBits) Delete(sheet);
  Delete(unitBits);
  Delete(extraBits);
  Delete(cabinet);
  Delete(avatar);
  Delete(background);
  Delete(menuBackground);
  bitmapsLoaded = 0;
}
