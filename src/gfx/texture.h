#pragma once
// A named image on the texture list: it owns one device texture made from an image file or created
// blank. A name beginning with "-" only registers the texture; it loads the first time it is renewed.
// A texture with a scale is held at the image size divided by the scale while its users keep
// addressing it in image pixels.
//
// Threads: textures are created, found, drawn and deleted on the window thread; the background
// loader loads pending ones under the list's lock. DeviceTex() may be read without a lock at any
// time; levelDesc and sourceInfo describe the device texture once DeviceTex() is non-null (the
// pointer is published after them). Only the window thread releases a device texture.
#include <atomic>
#include <cstdint>
#include <string>

#include "data/intrusive_list.h"
#include "gfx/device_texture.h"
#include "gfx/image_loader.h"

class TextureList;

class Texture : public CLListItem {
 public:
  static constexpr uint32_t kRenderTarget = 0x1;
  static constexpr uint32_t kBackBufferFormat = 0x2;
  static constexpr uint32_t kLoadPending = 0x4;
  static constexpr uint32_t kLoaded = 0x8;
  static constexpr uint32_t kLoadFailed = 0x10;
  static constexpr size_t kMaxNameLength = 63;

  // Links a new texture at the tail of the list. A null or empty name creates a blank texture of
  // the size at once; a name beginning with "-" only registers it; otherwise `deferred` marks it
  // pending for the loader, or it is loaded from the file now. format kUnknown is A4R4G4B4 at a
  // colour depth of 16 and A8R8G8B8 otherwise; useBackBufferFormat takes the back buffer's instead.
  // Width or height 0 takes the file's. Failures leave the texture without a device texture and
  // the result as the list's last error.
  Texture(TextureList& list, const char* fileName, TextureFormat requestedFormat, uint32_t width,
          uint32_t height, float sizeDivisor, uint32_t key, bool renderTarget, uint32_t loadFilter,
          bool useBackBufferFormat, bool deferred);
  // A blank texture (256 for a side of 0), scale 1.0, no colour key.
  static Texture* TextureBlank(TextureList& list, TextureFormat requestedFormat, uint32_t width,
                               uint32_t height, bool renderTarget, bool useBackBufferFormat);
  // Unlinks the texture and releases its device texture.
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A blank device texture of the size (squared with "OverrideSqTex", divided by the scale): a
  // default-pool render target or a managed texture.
  ResultCode CreateDeviceTexture(uint32_t width, uint32_t height);
  // Loads the named file (0 = the file's size; with a scale the size is read from the file's header
  // and divided, with the filter "none" becoming linear). On failure the texture keeps its name,
  // is flagged kLoadFailed and is never loaded by the loader again.
  ResultCode LoadFromFile(uint32_t width, uint32_t height);
  // Renews a texture after a device reset: a managed texture that holds its device texture is left
  // alone; otherwise the device texture is released and a named texture becomes pending, a blank
  // one is created again. Null is accepted. Window thread only.
  static void Invalidate(Texture* texture);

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

 private:
  friend class TextureList;  // the loader reloads at the requested size
  struct BlankTag {};
  Texture(TextureList& list, BlankTag, TextureFormat requestedFormat, uint32_t width, uint32_t height,
          bool renderTarget, bool useBackBufferFormat);
  void SetFormatAndFlags(TextureFormat requestedFormat, bool renderTarget, bool useBackBufferFormat);
  // A side divided by the scale, to the nearest integer.
  uint32_t Scaled(uint32_t side) const;
  void Publish(DeviceTexturePtr texture);
  void Release();

  TextureList& list_;
  // The size asked at creation, kept for reloads and re-creation (levelDesc changes once created).
  uint32_t requestedWidth_ = 0;
  uint32_t requestedHeight_ = 0;
};
