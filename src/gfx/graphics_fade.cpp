// The blocking timed fade of splash pictures: its own frames until the duration has passed or a key
// or click ends it.
#include <algorithm>
#include <cmath>

#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "platform/tick_count.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kFramePauseMs = 15;

// Clamping comes first so the result always fits one byte; 0.5 gives 127.5, which rounds to 128.
uint32_t AlphaByte(float alpha) { return static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// With mode 2 or above and both pictures present, `a` is blended over an opaque `b`. Otherwise
// `a`, if present, is drawn opaque and a black rectangle of the given alpha covers it.
void CGraphics::DrawFadeFrame(int mode, const BatchTexture& a, const BatchTexture& b, const platform::Rect* sourceRect,
                              float alpha) {
  const platform::Rect& client = Platform().clientRect;
  const QuadCorners corners{{{static_cast<float>(client.left), static_cast<float>(client.top)},
                             {static_cast<float>(client.right), static_cast<float>(client.bottom)},
                             {static_cast<float>(client.left), static_cast<float>(client.bottom)},
                             {static_cast<float>(client.right), static_cast<float>(client.top)}}};
  auto picture = [&](const BatchTexture& texture, uint32_t colour) {
    AddQuad(texture, corners, 0.0f, false, false, colour, sourceRect, 3, nullptr, BatchTexture{});
  };
  if (mode >= 2 && a.present && b.present) {
    if (alpha > 0) {
      picture(b, kOpaqueWhite);
      // Squaring makes `a` appear slowly at first: alpha 0.1 gives byte 3, 0.5 gives 64 and 1.0
      // gives 255. The low three bytes stay white so the picture keeps its own colours.
      picture(a, (AlphaByte(alpha * alpha) << 24) | 0x00FFFFFFu);
    }
  } else {
    if (a.present) picture(a, kOpaqueWhite);
    if (alpha > 0) DrawRectQuad(client, AlphaByte(alpha) << 24);
  }
}

ResultCode CGraphics::FadeTransition(int mode, const BatchTexture& a, const BatchTexture& b,
                                     const platform::Rect* sourceRect, int durationMs, bool pump) {
  if (!device_) return kResultFail;
  CPlatform& platformObject = Platform();
  uint32_t start = platform::GetTickCount();
  const uint32_t duration = durationMs > 0 ? static_cast<uint32_t>(durationMs) : 0;
  for (;;) {
    const uint32_t now = platform::GetTickCount();
    // A start later than now means the tick counter has wrapped to zero, and the full duration is
    // then counted again from zero. A 1000 ms fade started at 4294967000 runs 296 ms up to the
    // wrap and about 1000 ms after it.
    if (start > now) start = 0;
    // The sum is taken in 64 bits so that a start near the top of the counter cannot overflow.
    // Passing this test also guarantees that the subtraction for `remaining` below does not go
    // under zero.
    if (static_cast<uint64_t>(start) + duration < now) break;
    device_->BeginScene();
    float alpha = 0.0f;
    if (durationMs > 0) {
      const float remaining = static_cast<float>(static_cast<uint64_t>(start) + duration - now) / durationMs;
      // Taking off 0.1 lets the ramp finish early and hold for the last tenth. In a 1000 ms fade
      // the value is 0.9 at the start, 0.4 after 500 ms and 0 from 900 ms on.
      alpha = std::clamp(remaining - 0.1f, 0.0f, 1.0f);
    }
    // Mode 1 keeps the falling ramp, so the black cover lifts; the other modes turn it round to
    // rise from 0.1 to 1.
    if (mode != 1) alpha = 1.0f - alpha;
    if (!a.present) alpha *= alpha;
    DrawFadeFrame(mode, a, b, sourceRect, alpha);
    EndScene();
    Present();
    platformObject.PumpMessagesFor(kFramePauseMs, pump);
    if (platformObject.keyOrClick) break;
  }
  // A key or click can end the loop at any alpha, so one last frame in mode 0 with alpha 0 leaves
  // `a` uncovered on the screen.
  if (a.present) {
    device_->BeginScene();
    DrawFadeFrame(0, a, BatchTexture{}, sourceRect, 0.0f);
    EndScene();
    Present();
  }
  return kResultOk;
}

ResultCode CGraphics::FadeTransition(int mode, Texture* a, Texture* b, const platform::Rect* sourceRect, int durationMs,
                                     bool pump) {
  return FadeTransition(mode, BatchTexture::Of(a), BatchTexture::Of(b), sourceRect, durationMs, pump);
}
