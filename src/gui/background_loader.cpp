/*
 * Runs one worker that serves pending textures, then pending tiles, and repeats until its quit
 * event is set. The object remembers the event of the latest start, so that a restart or the
 * destructor can signal the thread before joining it.
 */
#include "gui/background_loader.h"

#include <functional>

#include "platform/app_settings.h"
#include "gfx/texture_list.h"
#include "gui/imagery_tiles.h"
#include "platform/manual_reset_event.h"

BackgroundLoader::~BackgroundLoader() {
  if (!thread_.joinable()) return;
  quit_->Set();
  Join();
}

void BackgroundLoader::Start(platform::ManualResetEvent& quit, TextureList& textures, ImageryTiles& tiles,
                             TextureFormat tileFormat) {
  if (thread_.joinable()) {
    // This must precede replacing quit_ and thread_: assigning to a std::thread that is still
    // joinable terminates the program.
    quit_->Set();
    Join();
  }
  quit_ = &quit;
  thread_ = std::thread(Run, std::ref(quit), std::ref(textures), std::ref(tiles), tileFormat);
}

void BackgroundLoader::Join() {
  if (thread_.joinable()) thread_.join();
}

TextureFormat BackgroundLoader::TileFormatFromSettings() {
  return App().Flag(settings_bits::kMaptilehires) ? TextureFormat::kA8R8G8B8 : TextureFormat::kR5G6B5;
}

void BackgroundLoader::Run(platform::ManualResetEvent& quit, TextureList& textures, ImageryTiles& tiles,
                           TextureFormat tileFormat) {
  if (quit.IsSet()) return;
  do {
    if (textures.PendingCount() != 0) textures.LoadPendingTextures();
    // Quit is tested between passes, so a pass under way finishes first.
    if (tiles.PendingCount() != 0) tiles.LoadPendingImageryTiles(tileFormat);
  } while (!quit.Wait(kPassIntervalMs));
}
