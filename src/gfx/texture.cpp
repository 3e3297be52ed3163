/*
 * Creates, loads, renews and frees the device texture behind a named or blank image. The
 * constructor links the texture to its list, then creates it blank, marks it pending, loads it at
 * once or leaves it only registered. CreateDeviceTexture and LoadFromFile both end in Publish when
 * they succeed, and Release undoes that. Creation, loading, renewal and destruction hold the
 * list's lock, which is recursive, so these methods can call one another.
 */
#include "gfx/texture.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "gfx/texture_list.h"

namespace {

bool IsUnscaled(float scale) { return scale == 1.0f; }

}  // namespace

Texture::Texture(TextureList& list, const char* fileName, TextureFormat requestedFormat, uint32_t width,
                 uint32_t height, float sizeDivisor, uint32_t key, bool renderTarget, uint32_t loadFilter,
                 bool useBackBufferFormat, bool deferred)
    : list_(list) {
  const bool registerOnly = fileName != nullptr && fileName[0] == '-';
  // "-a.png" is stored as "a.png"; a null file name leaves the name empty and takes the blank path
  // below.
  if (fileName != nullptr) name.assign(fileName + (registerOnly ? 1 : 0));
  // FindTexture cuts the searched name to the same length, so the two limits must stay equal.
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  colourKey = key;
  filter = loadFilter;
  SetFormatAndFlags(requestedFormat, renderTarget, useBackBufferFormat);
  scale = sizeDivisor;
  requestedWidth_ = levelDesc.width = width;
  requestedHeight_ = levelDesc.height = height;
  // Held from linking to the end, so the loader's walk cannot reach the texture before its first
  // load or pending mark is settled.
  std::lock_guard hold(list_.Lock());
  list_.Link(this);
  if (registerOnly) return;
  if (name.empty()) CreateDeviceTexture(width, height);
  else if (deferred) list_.MarkPending(this);
  else LoadFromFile(width, height);
}

Texture::Texture(TextureList& list, BlankTag, TextureFormat requestedFormat, uint32_t width, uint32_t height,
                 bool renderTarget, bool useBackBufferFormat)
    : list_(list) {
  filter = 0;
  SetFormatAndFlags(requestedFormat, renderTarget, useBackBufferFormat);
  // A side is never 0 here, which lets Invalidate create the texture again at this size.
  requestedWidth_ = levelDesc.width = width != 0 ? width : 256;
  requestedHeight_ = levelDesc.height = height != 0 ? height : 256;
  std::lock_guard hold(list_.Lock());
  list_.Link(this);
  CreateDeviceTexture(requestedWidth_, requestedHeight_);
}

Texture* Texture::TextureBlank(TextureList& list, TextureFormat requestedFormat, uint32_t width, uint32_t height,
                               bool renderTarget, bool useBackBufferFormat) {
  return new Texture(list, BlankTag{}, requestedFormat, width, height, renderTarget, useBackBufferFormat);
}

Texture::~Texture() {
  // Unlinking under the lock waits for a loader walk in progress and keeps later walks from
  // meeting a dying texture.
  std::lock_guard hold(list_.Lock());
  list_.Unlink(this);
  Release();
}

void Texture::SetFormatAndFlags(TextureFormat requestedFormat, bool renderTarget, bool useBackBufferFormat) {
  const TextureDeviceSettings& settings = list_.DeviceSettings();
  uint32_t bits = 0;
  if (renderTarget) bits |= kRenderTarget;
  if (useBackBufferFormat) bits |= kBackBufferFormat;
  flags.store(bits);
  format = requestedFormat;
  if (format == TextureFormat::kUnknown)
    format = settings.bitsPerPixel == 16 ? TextureFormat::kA4R4G4B4 : TextureFormat::kA8R8G8B8;
  if (useBackBufferFormat) format = settings.backBufferFormat;
}

uint32_t Texture::Scaled(uint32_t side) const {
  if (IsUnscaled(scale)) return side;
  // Halves go to the even neighbour in the default rounding mode: with scale 2, side 5 gives 2 and
  // side 7 gives 4. Results that are not positive or do not fit 32 bits become 0.
  const double divided = std::nearbyint(static_cast<double>(side) / scale);
  return divided > 0 && divided < 4294967295.0 ? static_cast<uint32_t>(divided) : 0;
}

ResultCode Texture::CreateDeviceTexture(uint32_t width, uint32_t height) {
  std::lock_guard hold(list_.Lock());
  // Squared before scaling: 200 by 100 with scale 2 becomes 200 by 200, then 100 by 100.
  if (list_.DeviceSettings().squareTextures) width = height = std::max(width, height);
  const bool renderTarget = (flags.load() & kRenderTarget) != 0;
  DeviceTexturePtr created;
  const ResultCode result = CreateBlankTexture(Scaled(width), Scaled(height), 1,
                                               renderTarget ? kTextureUsageRenderTarget : 0, format,
                                               renderTarget ? TexturePool::kDefault : TexturePool::kManaged, created);
  // Returning before Publish leaves any earlier device texture in place.
  if (result != kResultOk) {
    list_.RecordError(result);
    return result;
  }
  Publish(std::move(created));
  return kResultOk;
}

ResultCode Texture::LoadFromFile(uint32_t width, uint32_t height) {
  std::lock_guard hold(list_.Lock());
  const bool square = list_.DeviceSettings().squareTextures;
  uint32_t loadFilter = filter;
  // The division needs real sides, so a missing one is read from the file; an unscaled load can
  // pass 0 on. A 300 by 200 image with scale 2 is loaded at 150 by 100.
  if (!IsUnscaled(scale) && (width == 0 || height == 0)) {
    // Any image format, not only PNG: a scaled texture held at its file's size would be addressed
    // at the wrong place.
    ImageInfo info;
    if (ReadImageInfo(name, info) == kResultOk) {
      width = info.width;
      height = info.height;
    }
  }
  if (square) width = height = std::max(width, height);
  if (!IsUnscaled(scale)) {
    width = Scaled(width);
    height = Scaled(height);
    // Only the low byte is tested, but the whole value is replaced, so higher filter bits are
    // dropped too.
    if ((loadFilter & 0xFF) == kImageFilterNone) loadFilter = kImageFilterLinear;
  }
  const uint32_t usage = (flags.load() & kRenderTarget) != 0 ? kTextureUsageRenderTarget : 0;
  DeviceTexturePtr loaded;
  ResultCode result = CreateTextureFromFile(name, width, height, 0, usage, format, TexturePool::kManaged, loadFilter,
                                            kImageFilterDefault, colourKey, &sourceInfo, loaded);
  // With both sides passed as 0 the shape is known only after loading: a 256 by 128 result is
  // loaded again at 256 by 256.
  if (result == kResultOk && square && loaded->Desc().width != loaded->Desc().height) {
    const uint32_t side = std::max(loaded->Desc().width, loaded->Desc().height);
    result = CreateTextureFromFile(name, side, side, 0, usage, format, TexturePool::kManaged, loadFilter,
                                   kImageFilterDefault, colourKey, &sourceInfo, loaded);
  }
  if (result != kResultOk) {
    // The loader picks only textures without a device texture, so on its thread this frees
    // nothing.
    Release();
    list_.RecordError(result);
    flags.store((flags.load() & ~kLoadPending) | kLoadFailed);
    return result;
  }
  Publish(std::move(loaded));
  flags.store((flags.load() & ~(kLoadPending | kLoadFailed)) | kLoaded);
  return kResultOk;
}

void Texture::Invalidate(Texture* texture) {
  if (texture == nullptr) return;
  std::lock_guard hold(texture->list_.Lock());
  // Default-pool textures do not survive a device reset, so they are renewed even when they still
  // hold a device texture.
  if (texture->levelDesc.pool != TexturePool::kDefault && texture->DeviceTex() != nullptr) return;
  texture->Release();
  // A texture already flagged kLoadFailed is marked too, but the loader still skips it.
  if (!texture->name.empty()) texture->list_.MarkPending(texture);
  else if (texture->requestedWidth_ != 0) texture->CreateDeviceTexture(texture->requestedWidth_, texture->requestedHeight_);
}

void Texture::Publish(DeviceTexturePtr texture) {
  levelDesc = texture->Desc();
  // Taken now because the move into owner_ empties the parameter.
  DeviceTexture* raw = texture.get();
  // A texture replaced on the window thread is freed only after the new one is visible.
  const DeviceTexturePtr previous = std::move(owner_);
  owner_ = std::move(texture);
  deviceTexture_.store(raw, std::memory_order_release);
}

void Texture::Release() {
  // Cleared before the owner lets go, so later DeviceTex() calls get null instead of a dangling
  // pointer.
  deviceTexture_.store(nullptr, std::memory_order_release);
  owner_.reset();
}
