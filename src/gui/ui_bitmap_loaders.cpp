/*
 * Fills the interface's texture slots in two ways. LoadUiBitmaps replaces the game sheets with new
 * textures on each call, while LoadUiGraphics renews whatever a slot already holds. The cabinet
 * and avatar slots belong to both, so either loader may find them filled by the other. Both ask
 * the reload hook first, then clear the list's error and return the last one, going on to the next
 * picture when one fails.
 */
#include "gui/ui_bitmap_loaders.h"

#include <string>

#include "platform/app_settings.h"
#include "gfx/graphics.h"
#include "gfx/interface_sheets.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"

namespace {

// A8R8G8B8 when the setting asks for full colour, else the list's default format (A4R4G4B4 at
// 16-bit colour).
TextureFormat FullColourIf(uint32_t settingBit) {
  // kUnknown leaves the choice of format to the texture list.
  return App().Flag(settingBit) ? TextureFormat::kA8R8G8B8 : TextureFormat::kUnknown;
}

// A texture of a file at the file's size, scale 1, no colour key, no filtering; loaded at once
// unless the name begins with "-" (registered only).
Texture* NewTexture(TextureList& textures, const std::string& name, TextureFormat format) {
  return new Texture(textures, name.c_str(), format, 0, 0, 1.0f, 0, false, kImageFilterNone, false, false);
}

// The new texture is an argument, so it is already built when the old one is deleted, and for a
// moment both exist. Deleting an empty slot does nothing.
void Replace(Texture*& slot, Texture* texture) {
  delete slot;
  slot = texture;
}

void CreateWhenEmpty(Texture*& slot, TextureList& textures, const std::string& name, TextureFormat format) {
  if (slot == nullptr) slot = NewTexture(textures, name, format);
}

// A filled slot is renewed with the name and format it was created with; the name and format
// passed here count only for an empty slot.
void CreateOrRenew(Texture*& slot, TextureList& textures, const std::string& name, TextureFormat format) {
  if (slot != nullptr) Texture::Invalidate(slot);
  else slot = NewTexture(textures, name, format);
}

// The hook is tested before it is called, so an unset hook declines nothing. It is called once for
// each load.
bool ReloadHookDeclines(const CGuiManager& gui) { return gui.reloadHook && gui.reloadHook() != 0; }

}  // namespace

ResultCode LoadUiBitmaps(CGuiManager& gui, TextureList& textures) {
  // This return comes before the error is cleared, so a declined load leaves the list's earlier
  // error in place.
  if (ReloadHookDeclines(gui)) return kResultOk;
  // Cleared so that the value returned at the end speaks of this call's pictures alone.
  textures.ClearLastError();
  UiTextureSlots& slots = gui.uiTextures;
  const TextureFormat unitFormat = FullColourIf(settings_bits::kUbitshires);
  Replace(slots.hexAlpha, NewTexture(textures, "GRAPHICS\\HEXALPHA128.PNG", TextureFormat::kA8R8G8B8));
  Replace(slots.line, NewTexture(textures, "GRAPHICS\\LINE.PNG", TextureFormat::kA8R8G8B8));
  Replace(slots.scratch128, Texture::TextureBlank(textures, TextureFormat::kUnknown, 128, 128, false, true));
  Replace(slots.terrainBits,
          NewTexture(textures, "-GRAPHICS\\TBITS.PNG", FullColourIf(settings_bits::kTbitshires)));
  // With five sheets the names run from UGBITS0.PNG to UGBITS4.PNG, each number matching its
  // slot's index.
  for (int i = 0; i < UiTextureSlots::kUnitGroupSheets; ++i)
    Replace(slots.unitGroupBits[i], NewTexture(textures, "GRAPHICS\\UGBITS" + std::to_string(i) + ".PNG", unitFormat));
  Replace(slots.unitBits, NewTexture(textures, "GRAPHICS\\UBITS.PNG", unitFormat));
  Replace(slots.extraBits, NewTexture(textures, "GRAPHICS\\EBITS.PNG", unitFormat));
  // These two are not replaced, because LoadUiGraphics fills the same slots and its textures must
  // stay.
  CreateWhenEmpty(slots.cabinet, textures, "GRAPHICS\\CABINET.PNG", TextureFormat::kUnknown);
  // The leading "-" only registers the avatar here. LoadUiGraphics names it without the dash, so
  // an empty slot is loaded at once there.
  CreateWhenEmpty(slots.avatar, textures, "-GRAPHICS\\AVATAR.PNG", TextureFormat::kUnknown);
  // Set even when a picture failed: the flag says that the textures were created, not that they
  // loaded.
  slots.bitmapsLoaded = 1;
  return textures.LastError();
}

ResultCode LoadUiGraphics(CGuiManager& gui, CGraphics& graphics, TextureList& textures) {
  if (ReloadHookDeclines(gui)) return kResultOk;
  textures.ClearLastError();
  // The cursor sheet is not a texture: its failure is the cursor's business, not the result's.
  graphics.LoadCursorImage();
  const CApp& app = App();
  const TextureFormat sheetFormat = FullColourIf(settings_bits::kVTBitshires);
  for (int i = 0; i < InterfaceSheets::kCount; ++i) {
    // These slots are the graphics object's, not the GUI manager's, so UiTextureSlots::Release
    // does not touch them.
    CreateOrRenew(graphics.interfaceSheets.textures[i], textures,
                  InterfaceSheets::FileName(i, app.interfaceBitmapSet, app.languageFile), sheetFormat);
  }
  UiTextureSlots& slots = gui.uiTextures;
  const TextureFormat backgroundFormat = FullColourIf(settings_bits::kLoadingbitshires);
  CreateOrRenew(slots.cabinet, textures, "GRAPHICS\\CABINET.PNG", TextureFormat::kUnknown);
  CreateOrRenew(slots.avatar, textures, "GRAPHICS\\AVATAR.PNG", TextureFormat::kUnknown);
  CreateOrRenew(slots.background, textures, "GRAPHICS\\BKGND.PNG", backgroundFormat);
  CreateOrRenew(slots.menuBackground, textures, "GRAPHICS\\MENUNEWAV.PNG", backgroundFormat);
  return textures.LastError();
}
