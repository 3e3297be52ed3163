/*
 * Turns style numbers into table entries, textures and fonts, checking each number against its
 * table's size. The fallbacks differ: object styles and fonts fall back to entry 0, while bitmap
 * styles and textures give null, which the caller must test.
 */
#include "gui/style_tables.h"

#include "gui/platform_object.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gui/interface_tables.h"

namespace {

// Kind 1 (no fill) with frame widths 0: nothing of it is drawn.
const ObStyle kNothingStyle{.kind = 1};

bool HoldsImage(const CFont* font) { return font != nullptr && font->ImageOwner().texture != nullptr; }

}  // namespace

// With five styles, both 7 and -1 give entry 0. The reference points into the table, so it must
// not be kept across a change to it.
const ObStyle& StyleEntry(int32_t number) {
  const std::vector<ObStyle>& styles = UiTables().objectStyles;
  if (styles.empty()) return kNothingStyle;
  if (number < 0 || static_cast<size_t>(number) >= styles.size()) return styles[0];
  return styles[static_cast<size_t>(number)];
}

const BitmapStyle* BitmapStyleEntry(int32_t number) {
  const std::vector<BitmapStyle>& styles = UiTables().bitmapStyles;
  if (number < 0 || static_cast<size_t>(number) >= styles.size()) return nullptr;
  return &styles[static_cast<size_t>(number)];
}

Texture* BitmapStyleTexture(const BitmapStyle& entry) {
  const InterfaceSheets& sheets = Graphics().interfaceSheets;
  if (entry.textureNumber >= sheets.textures.size()) return nullptr;
  return sheets.textures[entry.textureNumber];
}

CFont* ResolveFont(const ObStyle& entry) {
  const auto& fonts = Platform().fonts;
  const int32_t number = entry.fontNumber;
  // Being in range is not enough: a slot that is null or whose image owner has no texture also
  // falls back to font 0.
  if (number >= 0 && static_cast<size_t>(number) < fonts.size() && HoldsImage(fonts[static_cast<size_t>(number)]))
    return fonts[static_cast<size_t>(number)];
  return fonts[0];
}
