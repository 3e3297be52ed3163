#pragma once
// The background loader thread of a game session: every 50 ms it loads the textures marked pending
// and the wanted world-imagery tiles, so that drawing never waits on disk. It decodes images into
// device textures; the window thread uploads them when they are first drawn.
//
// It ends when the session's quit event is set: at once when the event is already set at start,
// otherwise at its next pause (the pause is a wait on the event, so it does not delay the end).
// The thread is always joined.
#include <thread>

#include "gfx/device_texture.h"

namespace platform { class ManualResetEvent; }
class ImageryTiles;
class TextureList;

class BackgroundLoader {
 public:
  static constexpr uint32_t kPassIntervalMs = 50;

  BackgroundLoader() = default;
  // Sets the quit event of a loader still running and joins it.
  ~BackgroundLoader();
  BackgroundLoader(const BackgroundLoader&) = delete;
  BackgroundLoader& operator=(const BackgroundLoader&) = delete;

  // Starts the thread (a loader still running is stopped first). The event, the list and the tiles
  // must outlive the thread; tiles load as A8R8G8B8 or R5G6B5 as `tileFormat` says.
  void Start(platform::ManualResetEvent& quit, TextureList& textures, ImageryTiles& tiles,
             TextureFormat tileFormat);
  // Waits for the thread to end; its quit event must be set (or be set by another thread).
  void Join();
  bool Started() const { return thread_.joinable(); }

  // The tile format of the "Maptilehires" setting: A8R8G8B8 when on, else R5G6B5.
  static TextureFormat TileFormatFromSettings();

 private:
  static void Run(platform::ManualResetEvent& quit, TextureList& textures, ImageryTiles& tiles,
                  TextureFormat tileFormat);

  std::thread thread_;
  platform::ManualResetEvent* quit_ = nullptr;
};
