#pragma once
// The list of every named and blank texture. The window thread creates, finds, draws and deletes
// textures; the background loader thread loads the pending ones. One lock guards the list's links
// and the loader's whole walk, so the two never walk and link at once; loads that the window thread
// starts itself take the same lock. A loaded device texture is published through the texture's
// atomic pointer, so drawing reads it without the lock.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "data/intrusive_list.h"
#include "gfx/device_texture.h"
#include "platform/result_codes.h"

class Texture;

// What textures need to know of the device and of the settings.
struct TextureDeviceSettings {
  TextureFormat backBufferFormat = TextureFormat::kX8R8G8B8;
  int32_t bitsPerPixel = 32;    // "Gamerezbpp": 16 makes the default format A4R4G4B4
  bool squareTextures = false;  // "OverrideSqTex": both sides become the larger one
  bool unitHires = false;       // "Unitbitshires": found textures are held at full size, else at half

  // The settings of the application object with the given back-buffer format.
  static TextureDeviceSettings FromApp(TextureFormat backBufferFormat = TextureFormat::kX8R8G8B8);
};

class TextureList {
 public:
  explicit TextureList(const TextureDeviceSettings& settings = TextureDeviceSettings::FromApp());
  // Frees every texture still on the list.
  ~TextureList();
  TextureList(const TextureList&) = delete;
  TextureList& operator=(const TextureList&) = delete;

  // The texture of a file name (a leading "-" is skipped; names compare exactly). Without one, a new
  // texture is made for the name as given: format DXT5, the file's size, scale 1.0 with
  // "Unitbitshires" and 2.0 without, no colour key, deferred. So a name without "-" is loaded by the
  // background loader and one with "-" waits for its first Invalidate. A texture whose load failed
  // keeps its name and is found again (flagged failed), so a missing file asked for every frame is
  // neither loaded again nor added again. Null for a null or empty name.
  Texture* FindTexture(const char* name);

  // The background loader's pass: takes the pending count to 0, then loads every pending texture
  // that has not failed and has no device texture. Returns the last load result (0 when none ran).
  ResultCode LoadPendingTextures();

  // Deletes every texture. The loader thread must be stopped first.
  void FreeAll();

  // Set by the device when it is created or reset; window thread only.
  void SetDeviceSettings(const TextureDeviceSettings& settings);
  const TextureDeviceSettings& DeviceSettings() const { return settings_; }

  // The result of the last failed texture creation; the bitmap loaders clear and return it.
  ResultCode LastError() const { return lastError_.load(std::memory_order_relaxed); }
  void ClearLastError() { lastError_.store(kResultOk, std::memory_order_relaxed); }
  void RecordError(ResultCode result) { lastError_.store(result, std::memory_order_relaxed); }

  uint32_t PendingCount() const { return pendingCount_.load(); }
  int32_t Count();

 private:
  friend class Texture;
  void Link(Texture* texture);
  void Unlink(Texture* texture);
  // The texture's pending flag is set before the count is raised, so the loader, which clears the
  // count before it walks, sees the texture in this walk or the next.
  void MarkPending(Texture* texture);
  std::recursive_mutex& Lock() { return lock_; }

  std::recursive_mutex lock_;
  CLList list_;
  std::atomic<uint32_t> pendingCount_{0};
  std::atomic<ResultCode> lastError_{kResultOk};
  TextureDeviceSettings settings_;
};

// The program's texture list, reached by the graphics device (CGraphics::FindTexture forwards to it)
// and by the background loader.
TextureList& Textures();

// Frees every texture of the program's list (at shutdown, after the loader thread has ended).
void FreeTextureList();

// The background loader's pass over the program's list.
ResultCode LoadPendingTextures();
