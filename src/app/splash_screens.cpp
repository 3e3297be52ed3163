/*
 * Plays three pictures in a fixed order through the graphics object's fade transitions. Each
 * picture is loaded just before its own fade, and the last one shown is kept alive as the source
 * of the next cross-fade, so at most two are held at a time. A picture that yields no device
 * texture leaves that chain as it was.
 */
#include "app/splash_screens.h"

#include <memory>

#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"

namespace {

constexpr const char* kPictures[] = {"GRAPHICS\\PUBSPLASH.PNG", "GRAPHICS\\SPLASH.PNG", "GRAPHICS\\SPLASHBOX.PNG"};
constexpr int kFadeMs = 1500;
constexpr uint32_t kPauseMs = 1000;
// The pictures are drawn from a 1024 by 768 frame stretched over the whole window.
constexpr platform::Rect kFrame{0, 0, 1024, 768};

std::unique_ptr<Texture> LoadPicture(const char* name) {
  const TextureFormat format =
      App().Flag(settings_bits::kLoadingbitshires) ? TextureFormat::kA8R8G8B8 : TextureFormat::kUnknown;
  auto picture =
      std::make_unique<Texture>(Textures(), name, format, 0, 0, 1.0f, 0, false, kImageFilterNone, false, false);
  if (!picture->DeviceTex()) return nullptr;
  return picture;
}

}  // namespace

int ShowSplashScreens() {
  CGraphics& graphics = Graphics();
  CPlatform& platformObject = Platform();
  graphics.DrawBlankFrame();
  std::unique_ptr<Texture> previous;
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<Texture> picture = LoadPicture(kPictures[i]);
    if (picture) {
      if (previous) {
        graphics.FadeTransition(2, picture.get(), previous.get(), &kFrame, kFadeMs, true);
      } else {
        graphics.FadeTransition(1, picture.get(), nullptr, &kFrame, kFadeMs, true);
      }
      previous = std::move(picture);
    }
    // These two steps go by the index, not by a loaded picture, so the pause is kept even when the
    // second picture is missing.
    if (i == 0) platformObject.keyOrClick = false;
    if (i == 1) platformObject.PumpMessagesFor(kPauseMs, true);
  }
  return 0;
}
