#pragma once
// How well one colour reads on another, as the web's accessibility rule measures it: the contrast of
// two opaque 0xRRGGBB colours, from 1 (the same) to 21 (black on white); text wants 4.5 or more.
#include <algorithm>
#include <cmath>
#include <cstdint>

inline double RelativeLuminance(uint32_t rgb) {
  auto channel = [](uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

inline double Contrast(uint32_t a, uint32_t b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text a readable line wants on its fill.
inline constexpr double kReadableContrast = 4.5;
