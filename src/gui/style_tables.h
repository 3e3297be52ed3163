#pragma once
// Lookups into the program's style tables for drawing: an object's style entry, a bitmap-style
// entry and the font a style draws with. A number outside a table never reads past it.
#include <cstdint>

#include "gui/object_style.h"

class CFont;
class Texture;

// The entry of the object-style table; a number outside the table takes entry 0, and an empty table
// a style that draws nothing (no fill, no frame, no font).
const ObStyle& StyleEntry(int32_t number);
// The entry of the bitmap-style table, or null for a number outside it.
const BitmapStyle* BitmapStyleEntry(int32_t number);
// The interface sheet of a bitmap style, or null when the style names no loaded sheet slot.
Texture* BitmapStyleTexture(const BitmapStyle& entry);
// The font a style draws with: the font of its number when that font or one along its sharing chain
// holds an image, else font 0 when it exists; null when there is no font at all.
CFont* ResolveFont(const ObStyle& entry);
