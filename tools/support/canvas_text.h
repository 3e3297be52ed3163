#pragma once
// Text drawn onto a content picture with a FreeType face: for the localised sheets, whose pictures
// carry words.
#include <cstdint>
#include <string_view>

class ArgbCanvas;
class FreeTypeFace;

// The width in pixels of an ASCII text (the sum of its advances).
int32_t MeasureCanvasText(const FreeTypeFace& face, std::string_view text);
// Blends an ASCII text in one colour with its pen starting at (x, baseline).
void DrawCanvasText(ArgbCanvas& canvas, const FreeTypeFace& face, int32_t x, int32_t baseline, std::string_view text,
                    uint32_t argb);
