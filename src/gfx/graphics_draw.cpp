// Rectangles, pictures, framed rectangles, and the switch between the map's 3D camera and flat
// drawing.
#include <cstdlib>

#include "gfx/device_matrix.h"
#include "gfx/graphics.h"

namespace {

QuadCorners CornersOf(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, bottom}, {left, bottom}, {right, top}}};
}

uint32_t Lighter(uint32_t colour) {
  uint32_t result = colour & 0xFF000000u;
  for (int shift : {0, 8, 16}) result |= ((((colour >> shift) & 0xFF) + 255) / 2) << shift;
  return result;
}

uint32_t Darker(uint32_t colour) {
  uint32_t result = colour & 0xFF000000u;
  for (int shift : {0, 8, 16}) result |= (((colour >> shift) & 0xFF) / 2) << shift;
  return result;
}

}  // namespace

void CGraphics::DrawRectQuad(const platform::Rect& rect, uint32_t colour) {
  const float left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
  const float width = static_cast<float>(std::abs(rect.right - rect.left));
  const float height = static_cast<float>(std::abs(rect.bottom - rect.top));
  AddQuad(BatchTexture{}, CornersOf(left, top, left + width, top + height), 1.0f, false, false, colour, nullptr, 0,
          nullptr, BatchTexture{});
}

void CGraphics::DrawTexture(const platform::Rect* destination, const BatchTexture& texture,
                            const platform::Rect* source, uint32_t flip, uint32_t colour) {
  QuadCorners corners;
  if (destination) {
    corners = CornersOf(static_cast<float>(destination->left), static_cast<float>(destination->top),
                        static_cast<float>(destination->right), static_cast<float>(destination->bottom));
  } else if (source) {
    corners = CornersOf(0, 0, static_cast<float>(source->right - source->left),
                        static_cast<float>(source->bottom - source->top));
  } else {
    corners = CornersOf(0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height));
  }
  const bool flipU = source && (flip & 0x2);
  const bool flipV = source && (flip & 0x4);
  AddQuad(texture, corners, 1.0f, flipU, flipV, colour, source, 3, nullptr, BatchTexture{});
}

void CGraphics::DrawTexture(const platform::Rect* destination, Texture* texture, const platform::Rect* source,
                            uint32_t flip, uint32_t colour) {
  DrawTexture(destination, BatchTexture::Of(texture), source, flip, colour);
}

ResultCode CGraphics::DrawFrameRect(const platform::Rect& rect, bool noFill, uint32_t fillColour, int frameWidth,
                                    uint32_t frameColour, uint32_t style) {
  if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return kResultBadArgument;
  if (!noFill) DrawRectQuad(rect, fillColour);
  if (frameWidth == 0) return kResultOk;
  platform::Rect outer = rect;
  if (frameWidth > 0) outer = {rect.left - frameWidth, rect.top - frameWidth, rect.right + frameWidth,
                               rect.bottom + frameWidth};
  const int band = std::abs(frameWidth);
  uint32_t topLeft = frameColour, bottomRight = frameColour;
  if (style & 0x1) {
    topLeft = Lighter(frameColour);
    bottomRight = Darker(frameColour);
  } else if (style & 0x2) {
    topLeft = Darker(frameColour);
    bottomRight = Lighter(frameColour);
  }
  // Top and bottom span the whole width; left and right fill the height between them.
  DrawRectQuad({outer.left, outer.top, outer.right, outer.top + band}, topLeft);
  DrawRectQuad({outer.left, outer.top + band, outer.left + band, outer.bottom - band}, topLeft);
  DrawRectQuad({outer.left, outer.bottom - band, outer.right, outer.bottom}, bottomRight);
  DrawRectQuad({outer.right - band, outer.top + band, outer.right, outer.bottom - band}, bottomRight);
  return kResultOk;
}

ResultCode CGraphics::ClearAndSetCamera(float x, float y, float z, float pitch, bool keepTarget, uint32_t colour) {
  if (!device_) return kResultFail;
  // Queued quads belong before the clear.
  FlushThreeBatches();
  device_->Clear(clear_flags::kZBuffer | (keepTarget ? 0u : clear_flags::kTarget), colour, 1.0f, 0);
  cameraMatrix = MatrixMapCamera(x, y, z, pitch);
  device_->SetTransform(TransformState::kWorld, cameraMatrix);
  matrixStack_.LoadMatrix(cameraMatrix);
  return kResultOk;
}

void CGraphics::Begin2D() {
  if (!device_) return;
  FlushSpriteBatch();
  device_->SetRenderState(RenderState::kZEnable, 0);
  // The stage set-up that goes with the texture cached as bound: a sprite without a texture changes
  // no binding, so it would otherwise be drawn through a texture stage with nothing in it.
  (boundTexture0_ ? states_.textured : states_.untextured).Apply(*device_);
  device_->SetTransform(TransformState::kWorld, matrixStack_.Top());
}

void CGraphics::End2D() {
  if (!device_) return;
  FlushSpriteBatch();
  states_.base.Apply(*device_);
  // The base block leaves stage 0 as it was and turns stage 1 off: the set-ups of the textures
  // cached as bound go back on, as the batches expect them.
  (boundTexture0_ ? states_.textured : states_.untextured).Apply(*device_);
  if (boundTexture1_) states_.mask.Apply(*device_);
  device_->SetRenderState(RenderState::kZEnable, 1);
}
