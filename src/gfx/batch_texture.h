#pragma once
// What the batches need of a texture: its device texture (null draws untextured), its level-0 size
// and its scale (source rectangles are in image pixels, the texture holds image / scale).
#include <array>
#include <cstdint>

#include "gfx/device_texture.h"
#include "gfx/texture.h"

struct BatchTexture {
  DeviceTexture* device = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  float scale = 1.0f;
  bool present = false;  // a texture was given (its device texture may still be missing)

  // The size is read only behind a published device texture: the background loader writes it before
  // it publishes the texture, and a texture still loading draws untextured without it.
  static BatchTexture Of(const Texture* texture) {
    if (!texture) return {};
    DeviceTexture* device = texture->DeviceTex();
    if (device == nullptr) return {nullptr, 0, 0, texture->scale, true};
    return {device, texture->levelDesc.width, texture->levelDesc.height, texture->scale, true};
  }
};

// A quad's corners in the order P0 = (left, top), P1 = (right, bottom), P2 = (left, bottom),
// P3 = (right, top); any four points make a rotated or sheared quad.
struct QuadPoint {
  float x = 0;
  float y = 0;
};
using QuadCorners = std::array<QuadPoint, 4>;
