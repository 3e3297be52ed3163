/*
 * Walks the slots in ascending order, so that LoadTexture already sees the fonts of lower slots in
 * the table.
 */
#include "gfx/font_table.h"

void MakeFontsFromRecords(const std::array<std::unique_ptr<FontRecord>, kFontSlotCount>& records, FontTable& table) {
  for (size_t slot = 0; slot < table.size(); ++slot) {
    if (records[slot] == nullptr || table[slot] != nullptr) continue;
    CFont* font = new CFont(*records[slot]);
    table[slot] = font;
    font->LoadTexture(table);
    font->BuildGlyphTable();
  }
}
