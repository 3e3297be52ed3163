#pragma once
// A named image on the texture list: it owns one device texture made from an image file or created
// blank. A name beginning with "-" only registers the texture; it loads the first time it is renewed.
// A texture with a scale is held at the image size divided by the scale while its users keep
// addressing it in image pixels.
#include <atomic>
#include <cstdint>
#include <string>

#include "data/intrusive_list.h"
#include "gfx/device_texture.h"
#include "gfx/image_loader.h"

class Texture : public CLListItem {
 public:
  static constexpr uint32_t kRenderTarget = 0x1;
  static constexpr uint32_t kBackBufferFormat = 0x2;
  static constexpr uint32_t kLoadPending = 0x4;
  static constexpr uint32_t kLoaded = 0x8;
  static constexpr uint32_t kLoadFailed = 0x10;
  static constexpr size_t kMaxNameLength = 63;

  // The device texture, or null (not loaded, released, failed). The background loader publishes it
  // while the window thread draws, so it is read without a lock; only the window thread releases it.
  DeviceTexture* DeviceTex() const { return deviceTexture_.load(std::memory_order_acquire); }

  std::string name;        // file name without the leading "-"; empty for blank textures
  SurfaceDesc levelDesc;   // level 0 once created; the requested size until then
  ImageInfo sourceInfo;    // what the image file said
  uint32_t colourKey = 0;  // ARGB, 0 = none
  uint32_t filter = kImageFilterNone;
  TextureFormat format = TextureFormat::kUnknown;
  float scale = 1.0f;
  std::atomic<uint32_t> flags{0};

 protected:
  std::atomic<DeviceTexture*> deviceTexture_{nullptr};
  DeviceTexturePtr owner_;  // keeps deviceTexture_ alive
};
