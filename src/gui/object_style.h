#pragma once
// The style tables through which every GUI object draws: 256 object styles ("OBSTYLES") and 1,024
// bitmap styles ("BITMAPS"), filled in line order from the style file. The frame widths are signed
// bytes stored as the file's reader fills them; read them through the accessors.
#include <cstdint>

inline constexpr int kObjectStyleCount = 256;
inline constexpr int kBitmapStyleCount = 1024;

struct ObStyle {
  uint8_t kind = 0;              // fill mode; 1 = no fill
  uint8_t frameWidthOff = 0;     // signed: frame width while off
  uint8_t frameWidthOn = 0;      // signed: frame width while on
  uint8_t frameWidthHover = 0;   // signed: while highlighted; 0 = the off or on width
  uint32_t backgroundOff = 0;    // ARGB
  uint32_t backgroundOn = 0;
  uint32_t hoverColour = 0;
  uint32_t frameColourOff = 0;
  uint32_t frameColourOn = 0;
  uint32_t frameColourHover = 0;
  uint32_t textColourOff = 0;    // RGB
  uint32_t textColourOn = 0;
  uint32_t spareColour = 0;
  int32_t fontNumber = 0;        // 0..15; another number becomes 0 when read (see ResolveFont)

  int FrameOff() const { return static_cast<int8_t>(frameWidthOff); }
  int FrameOn() const { return static_cast<int8_t>(frameWidthOn); }
  int FrameHover() const { return static_cast<int8_t>(frameWidthHover); }
};

struct BitmapStyle {
  uint8_t textureNumber = 0;     // index into the interface bitmap table
  uint16_t word2 = 0;
  uint16_t frameCount = 0;       // 0 = not animated
  uint16_t framesPerRow = 0;     // 0 = the frame count
  uint32_t word8 = 0;
  int32_t normalCell[4] = {};    // left, top, right, bottom of frame 0
  int32_t onCell[4] = {};        // all zero = the normal cell
  int32_t highlightCell[4] = {}; // all zero = not used
};
