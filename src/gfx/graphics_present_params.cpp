// Choosing the presentation parameters: size, back-buffer format, depth format, and the first-run
// adjustments of the settings to the machine's memory.
#include "platform/app_settings.h"
#include "gfx/graphics.h"

namespace {

constexpr uint64_t kSmallMemory = 500'000'000;
constexpr uint64_t kModestMemory = 1'000'000'000;
constexpr uint64_t kLargeMemory = 2'000'000'000;

// The setting is a selector more than a plain bit count: 31 picks the 32-bit format with alpha and
// 32 the one without, 15 picks the five-bit format, and 16 or any unlisted value falls to kR5G6B5.
TextureFormat FirstCandidate(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 15: return TextureFormat::kX1R5G5B5;
    case 24: return TextureFormat::kR8G8B8;
    case 31: return TextureFormat::kA8R8G8B8;
    case 32: return TextureFormat::kX8R8G8B8;
    default: return TextureFormat::kR5G6B5;
  }
}

// The limits overlap on purpose of the tests: 400,000,000 bytes gets 16-bit colour and all the
// modest-memory reductions, 800,000,000 only the reductions. From 1,000,000,000 up to just under
// 2,000,000,000 nothing changes.
void AdjustToMemory(CApp& app, uint64_t memory) {
  if (memory < kSmallMemory) app.bitsPerPixel = 16;
  if (memory < kModestMemory) {
    for (uint32_t bit : {settings_bits::kVTBitshires, settings_bits::kTbitshires, settings_bits::kUbitshires,
                         settings_bits::kUnitbitshires, settings_bits::kMaptilehires, settings_bits::kMapbasehires})
      app.SetFlag(bit, false);
    // Raises the value to at least 200; a larger configured one is kept.
    if (app.soundMinOverlap < 200) app.soundMinOverlap = 200;
    app.simultaneousSounds = 1;
    app.mapDetailLevel = 5;
  } else if (memory >= kLargeMemory) {
    app.mapDetailLevel = 1;
  }
}

}  // namespace

// Fills `present`, `adapter`, `displayFormat` and `stencilBits` from the settings and the display
// checks, and may write back to the settings. The `fullscreen` member must be set beforehand,
// since it decides which format search runs. On failure the members keep whatever was filled in so
// far.
ResultCode CGraphics::SetupPresentParams() {
  CApp& app = App();
  DisplayChecks& checks = *checks_;
  displayFormat = checks.DisplayFormat();
  int screenWidth = 0, screenHeight = 0;
  checks.ScreenSize(screenWidth, screenHeight);
  int width = app.displayWidth, height = app.displayHeight;
  // One missing dimension discards both, so a configured width is never paired with the screen's
  // height.
  if (width <= 0 || height <= 0) {
    width = screenWidth;
    height = screenHeight;
  }
  if (app.bitsPerPixel == 0) app.bitsPerPixel = 16;

  present = {};
  present.windowed = !fullscreen;
  present.width = static_cast<uint32_t>(width);
  present.height = static_cast<uint32_t>(height);
  present.multisampleType = static_cast<uint32_t>(app.antialiasLevel);
  present.refreshRate = static_cast<uint32_t>(app.refreshRate);

  // This has to come before the format search, because it can lower bitsPerPixel, which picks the
  // first full-screen candidate.
  if (!app.Flag(settings_bits::kUserKeyFound)) AdjustToMemory(app, checks.PhysicalMemory());
  adapter = static_cast<uint32_t>(app.adapterNumber);

  if (present.windowed) {
    int virtualWidth = 0, virtualHeight = 0;
    checks.VirtualScreenSize(virtualWidth, virtualHeight);
    // The size is capped only when the virtual screen size is known, that is, positive. A width of
    // 2560 on a 1920 wide virtual screen becomes 1920.
    if (virtualWidth > 0 && width > virtualWidth) present.width = static_cast<uint32_t>(virtualWidth);
    if (virtualHeight > 0 && height > virtualHeight) present.height = static_cast<uint32_t>(virtualHeight);
    present.backBufferFormat = displayFormat;
    bool accepted = checks.CheckDeviceType(adapter, displayFormat, true);
    if (!accepted && adapter != 0) {
      // The change to adapter 0 is kept in the member, so the depth checks below ask about the
      // adapter that was accepted.
      adapter = 0;
      accepted = checks.CheckDeviceType(adapter, displayFormat, true);
    }
    if (!accepted) return kResultFail;
  } else {
    // The configured format goes first and the fixed list follows; a format that appears twice is
    // simply asked about again. For 32 bits the order is kX8R8G8B8, kR5G6B5, kX1R5G5B5, kX8R8G8B8,
    // kR8G8B8.
    const TextureFormat candidates[] = {FirstCandidate(app.bitsPerPixel), TextureFormat::kR5G6B5,
                                        TextureFormat::kX1R5G5B5, TextureFormat::kX8R8G8B8, TextureFormat::kR8G8B8};
    bool accepted = false;
    for (TextureFormat candidate : candidates) {
      accepted = checks.CheckDeviceType(adapter, candidate, false);
      if (!accepted && adapter != 0) {
        adapter = 0;
        accepted = checks.CheckDeviceType(adapter, candidate, false);
      }
      if (accepted) {
        present.backBufferFormat = candidate;
        break;
      }
    }
    if (!accepted) return kResultFail;
  }

  // Each acceptable later step replaces the earlier choice; the configured depth bits decide between
  // the 32-, 24- and 16-bit formats.
  const TextureFormat backBuffer = present.backBufferFormat;
  auto acceptable = [&](DepthFormat f) { return checks.CheckDepthFormat(adapter, backBuffer, f); };
  DepthFormat chosen = DepthFormat::kNone;
  auto consider = [&](DepthFormat f, bool wanted) {
    if (wanted && acceptable(f)) chosen = f;
  };
  // If every format is acceptable, depthBits 16 goes from kD32 to kD16, depthBits 24 ends at
  // kD24X8, and any other value stays at kD32. If kD24X8 is refused with depthBits 24, an accepted
  // kD32 remains, as the wish for 24 bits never clears an earlier choice.
  consider(DepthFormat::kD32, true);
  consider(DepthFormat::kD24X8, chosen == DepthFormat::kNone || app.depthBits == 24);
  consider(DepthFormat::kD24S8, chosen == DepthFormat::kNone);
  consider(DepthFormat::kD24X4S4, chosen == DepthFormat::kNone);
  consider(DepthFormat::kD16, chosen == DepthFormat::kNone || app.depthBits == 16);
  consider(DepthFormat::kD15S1, chosen == DepthFormat::kNone);
  // Finding no depth format is not an error: the device is then set up without an automatic depth
  // buffer.
  present.autoDepthStencil = chosen != DepthFormat::kNone;
  present.depthFormat = chosen;
  stencilBits = StencilBitsOf(chosen);
  return kResultOk;
}
