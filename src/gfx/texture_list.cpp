/*
 * Keeps the program's textures on one linked list and finds, loads and frees them there.
 * FindTexture adds a deferred texture for an unknown name; the constructor links it and marks it
 * pending, and LoadPendingTextures later loads it. Walks and link changes share one recursive
 * lock, since texture constructors, loads and destructors take it again.
 */
#include "gfx/texture_list.h"

#include <string_view>

#include "platform/app_settings.h"
#include "gfx/texture.h"

TextureDeviceSettings TextureDeviceSettings::FromApp(TextureFormat backBufferFormat) {
  const CApp& app = App();
  TextureDeviceSettings settings;
  settings.backBufferFormat = backBufferFormat;
  settings.bitsPerPixel = app.bitsPerPixel;
  settings.squareTextures = app.Flag(settings_bits::kOverrideSqTex);
  settings.unitHires = app.Flag(settings_bits::kUnitbitshires);
  return settings;
}

TextureList::TextureList(const TextureDeviceSettings& settings) : settings_(settings) {}

TextureList::~TextureList() { FreeAll(); }

Texture* TextureList::FindTexture(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  // Stored names are cut to their longest length: a longer name must still find its texture
  // rather than add one more on every call.
  const std::string_view searched = std::string_view(name[0] == '-' ? name + 1 : name).substr(0, Texture::kMaxNameLength);
  std::lock_guard hold(lock_);
  for (CLListItem* item = list_.first; item != nullptr; item = item->next) {
    auto* texture = static_cast<Texture*>(item);
    if (texture->name == searched) return texture;
  }
  // The name is passed uncut so that the constructor still sees a leading "-". It also links the
  // texture, so the list will free it.
  return new Texture(*this, name, TextureFormat::kDxt5, 0, 0, settings_.unitHires ? 1.0f : 2.0f, 0, false,
                     kImageFilterNone, false, true);
}

ResultCode TextureList::LoadPendingTextures() {
  pendingCount_.exchange(0);
  // Holds only the latest result: a failure followed by a success returns kResultOk, while
  // LastError() still has the failure.
  ResultCode last = kResultOk;
  std::lock_guard hold(lock_);
  for (CLListItem* item = list_.first; item != nullptr; item = item->next) {
    auto* texture = static_cast<Texture*>(item);
    const uint32_t flags = texture->flags.load();
    if ((flags & Texture::kLoadPending) != 0 && (flags & Texture::kLoadFailed) == 0 && texture->DeviceTex() == nullptr)
      last = texture->LoadFromFile(texture->requestedWidth_, texture->requestedHeight_);
  }
  return last;
}

void TextureList::FreeAll() {
  // Each destructor unlinks its own texture, which moves list_.first on and ends the loop.
  std::lock_guard hold(lock_);
  while (list_.first != nullptr) delete static_cast<Texture*>(list_.first);
}

void TextureList::SetDeviceSettings(const TextureDeviceSettings& settings) {
  std::lock_guard hold(lock_);
  // Textures already made keep their format; the square setting is read again at each load or
  // creation.
  settings_ = settings;
}

int32_t TextureList::Count() {
  std::lock_guard hold(lock_);
  return list_.count;
}

void TextureList::Link(Texture* texture) {
  std::lock_guard hold(lock_);
  list_.AddTail(texture);
}

void TextureList::Unlink(Texture* texture) {
  std::lock_guard hold(lock_);
  list_.Remove(texture);
}

void TextureList::MarkPending(Texture* texture) {
  texture->flags.fetch_or(Texture::kLoadPending);
  // Counts marks, not textures: marking one texture twice adds 2.
  pendingCount_.fetch_add(1);
}

TextureList& Textures() {
  // Built on the first call, which is when the application's settings are read.
  static TextureList list;
  return list;
}

void FreeTextureList() { Textures().FreeAll(); }

ResultCode LoadPendingTextures() { return Textures().LoadPendingTextures(); }
