#pragma once
// The six vertices of a sprite quad in the sprite batch's format (position, colour, two texture
// coordinate pairs; CGraphics::kSpriteStride bytes each), shared by the sprite batch and the
// retained sprites so both draw a sprite alike.
#include <cstdint>

#include "gfx/batch_texture.h"
#include "platform/main_window.h"

void WriteSpriteVertices(uint8_t* out, const BatchTexture& texture0, const QuadCorners& corners, float z, bool flipU,
                         bool flipV, uint32_t colour, const platform::Rect* source0, const platform::Rect* source1,
                         const BatchTexture& texture1);
