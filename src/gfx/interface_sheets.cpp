/*
 * Names the interface's sheet files and frees their textures, one index covering the sprite sheets
 * first and the flag sheets after.
 */
#include "gfx/interface_sheets.h"

#include "gfx/texture.h"

namespace {

constexpr std::string_view kSheetSuffixes = "0123456789ABCDEFGHIJKLMNOPQR";
static_assert(kSheetSuffixes.size() == InterfaceSheets::kSheetCount);

bool IsLocalised(int index) { return index == 3 || index == 5; }

}  // namespace

std::string InterfaceSheets::FileName(int index, std::string_view setName, std::string_view language) {
  // Index 30 is flag sheet 2, as 30 - 28 = 2.
  if (index >= kSheetCount) return "GRAPHICS\\FLAGBITS" + std::to_string(index - kSheetCount) + ".PNG";
  std::string name;
  if (IsLocalised(index)) name.append("Localize\\").append(language).append("\\");
  name.append("GRAPHICS\\").append(setName);
  name += kSheetSuffixes[index];
  return name + ".PNG";
}

void InterfaceSheets::Release() {
  for (Texture*& texture : textures) {
    // Deleting null does nothing, and nulling each entry lets Release run again.
    delete texture;
    texture = nullptr;
  }
}
