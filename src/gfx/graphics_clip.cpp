// Clip rectangles: the viewport narrowed to a rectangle of the client area, saved and restored.
#include <algorithm>

#include "gui/platform_object.h"
#include "gfx/graphics.h"

// The member is written even without a device, because PushClipRect and IntersectClipRect read the
// current viewport from it when device_ is null.
void CGraphics::ApplyViewport(const Viewport& vp) {
  viewport = vp;
  if (device_) device_->SetViewport(vp);
}

// The rectangle is in client coordinates and is cut to the client size. With an 800 by 600 client,
// {-10, 20, 900, 300} becomes x 0, y 20, width 800, height 280.
ResultCode CGraphics::SetClipRect(const platform::Rect& rect) {
  // Quads already queued belong to the old viewport, so they must go out before it changes.
  FlushThreeBatches();
  const platform::Rect& client = Platform().clientRect;
  const int clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
  const platform::Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, clientWidth),
                               std::min(rect.bottom, clientHeight)};
  // An empty result leaves the viewport as it was, and this test also keeps the unsigned casts
  // below from wrapping on a negative size.
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return kResultFail;
  ApplyViewport({static_cast<uint32_t>(clipped.left), static_cast<uint32_t>(clipped.top),
                 static_cast<uint32_t>(clipped.right - clipped.left), static_cast<uint32_t>(clipped.bottom - clipped.top),
                 0.0f, 1.0f});
  return kResultOk;
}

// The old viewport is stored before the new one is tried, so RestoreViewport works even after a
// failure. Without `save` there is a single shared slot, which a nested push overwrites; nested
// callers need their own.
ResultCode CGraphics::PushClipRect(const platform::Rect& rect, Viewport* save) {
  *(save ? save : &savedViewport) = device_ ? device_->GetViewport() : viewport;
  return SetClipRect(rect);
}

ResultCode CGraphics::IntersectClipRect(int left, int top, int right, int bottom, Viewport* save) {
  Viewport& saved = *(save ? save : &savedViewport);
  saved = device_ ? device_->GetViewport() : viewport;
  const platform::Rect clipped{std::max(left, static_cast<int>(saved.x)), std::max(top, static_cast<int>(saved.y)),
                               std::min(right, static_cast<int>(saved.x + saved.width)),
                               std::min(bottom, static_cast<int>(saved.y + saved.height))};
  // Rectangles that do not overlap the current viewport fail here, after the save but before any
  // flush.
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return kResultFail;
  return SetClipRect(clipped);
}

void CGraphics::RestoreViewport(const Viewport* save) {
  FlushThreeBatches();
  ApplyViewport(save ? *save : savedViewport);
}

void CGraphics::FlushAll() {
  FlushThreeBatches();
  ApplyViewport(fullViewport);
}
