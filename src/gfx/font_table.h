#pragma once
// The fonts of the platform's font table, made from the font list's records.
#include <array>
#include <memory>

#include "gfx/font.h"

using FontTable = std::array<CFont*, kFontSlotCount>;

// Fills the empty slots of `table` that have a record, in slot order as the list is read: each new
// font shares the image of an earlier font naming the same file or loads its own, then builds its
// glyph table. Occupied slots are left as they are.
void MakeFontsFromRecords(const std::array<std::unique_ptr<FontRecord>, kFontSlotCount>& records, FontTable& table);
