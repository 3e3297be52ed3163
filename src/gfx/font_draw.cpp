// Drawing with a bitmap font: glyphs are written as screen-space quads into the font's vertex
// buffer and drawn in one call when the font is flushed.
#include <array>
#include <cstring>

#include "gfx/font.h"
#include "gfx/graphics.h"
#include "platform/app_settings.h"

namespace {

bool EveryGlyphAlone() { return App().Flag(settings_bits::kUseVideofix); }

// Appends glyphs to a font's buffer from its writePos on. The glyphs of a run are written here and
// sent when the run ends or the buffer restarts, as one upload of the bytes written: locking the
// rest of the buffer for a run of a few glyphs would send all of it. Appending sends without
// overwrite; writing from the buffer's front (a scene's first text, or a buffer that was nearly full
// or "UseVideofix" and was flushed) sends with discard, so the driver never waits for a draw still
// reading the bytes.
class GlyphWriter {
 public:
  explicit GlyphWriter(CFont& batch) : batch_(batch) {}
  ~GlyphWriter() { Send(); }
  GlyphWriter(const GlyphWriter&) = delete;
  GlyphWriter& operator=(const GlyphWriter&) = delete;

  bool Begin() {
    if (batch_.writePos != 0 && batch_.writePos <= CFont::kRestartAbove && !EveryGlyphAlone()) {
      startAt_ = batch_.writePos;
      sendFlags_ = lock_flags::kNoOverwrite;
      return true;
    }
    return Restart();
  }
  // Sends what the run wrote; false when the buffer could not be locked.
  bool End() { return Send(); }

  // Writes one glyph of `metrics` (the drawing font; its image is the batch's) at (x, y) and sets
  // xEnd to its right edge; false when the buffer could not be locked.
  bool Glyph(const CFont& metrics, uint8_t code, float x, float y, uint32_t colour, float& xEnd) {
    const GlyphUv& g = metrics.uv[code];
    xEnd = x + metrics.GlyphWidth(code);
    const float yEnd = y + metrics.GlyphHeight(code);
    struct Corner {
      float x, y, u, v;
    };
    const Corner corners[6] = {{x, yEnd, g.uMin, g.vMax},    {x, y, g.uMin, g.vMin},
                               {xEnd, yEnd, g.uMax, g.vMax}, {xEnd, y, g.uMax, g.vMin},
                               {xEnd, yEnd, g.uMax, g.vMax}, {x, y, g.uMin, g.vMin}};
    uint8_t* out = written_.data() + (batch_.writePos - startAt_);
    for (const Corner& c : corners) {
      const float position[4] = {c.x - 0.5f, c.y - 0.5f, 0.9f, 1.0f};
      const float coordinates[2] = {c.u, c.v};
      std::memcpy(out, position, sizeof position);
      std::memcpy(out + 16, &colour, 4);
      std::memcpy(out + 20, coordinates, sizeof coordinates);
      out += CFont::kVertexStride;
    }
    batch_.writePos += CFont::kGlyphBytes;
    batch_.dirty = true;
    if (batch_.writePos > CFont::kRestartAbove || EveryGlyphAlone()) return Restart();
    return true;
  }

 private:
  bool Restart() {
    if (!Send()) return false;
    batch_.FlushBatch();
    batch_.writePos = batch_.drawnPos = 0;
    batch_.dirty = false;
    startAt_ = 0;
    sendFlags_ = lock_flags::kDiscard;
    return true;
  }
  // Sends the glyphs written since the last send; false when the buffer could not be locked, and then
  // the glyphs are dropped, so that no draw reads bytes that never reached the buffer.
  bool Send() {
    const uint32_t size = batch_.writePos - startAt_;
    if (size == 0) return true;
    uint8_t* target = batch_.vertexBuffer->Lock(startAt_, size, sendFlags_);
    if (target == nullptr) {
      batch_.writePos = startAt_;
      return false;
    }
    std::memcpy(target, written_.data(), size);
    batch_.vertexBuffer->Unlock();
    startAt_ = batch_.writePos;
    sendFlags_ = lock_flags::kNoOverwrite;
    return true;
  }

  CFont& batch_;
  uint32_t startAt_ = 0;  // where the bytes not yet sent begin in the buffer
  uint32_t sendFlags_ = lock_flags::kNoOverwrite;
  std::array<uint8_t, CFont::kBufferBytes> written_;
};

}  // namespace

int CFont::DrawText(const char* text, platform::Rect* rect, uint32_t flags, uint32_t colour, int caret) {
  int width = 0, height = 0;
  if (rect == nullptr || MeasureText(text, &width, &height) != kResultOk) return 0;
  if (flags & text_flags::kMeasureOnly) {
    *rect = {0, 0, width, height};
    return height;
  }
  const int64_t rectWidth = int64_t{rect->right} - rect->left, rectHeight = int64_t{rect->bottom} - rect->top;
  int64_t dx = 0, dy = 0;
  if (flags & text_flags::kRight) {
    dx = rectWidth - width;
  } else if (flags & text_flags::kCentre) {
    dx = (rectWidth - width) / 2;
    if (dx < 1) dx = 0;
  }
  if (flags & text_flags::kBottom) {
    dy = rectHeight - height;
  } else if (flags & text_flags::kMiddle) {
    dy = (rectHeight - height - 1) / 2;
    if (dy < 1) dy = 0;
  }
  const float x = static_cast<float>(rect->left + dx), y = static_cast<float>(rect->top + dy);
  if (flags & text_flags::kNoClip) {
    DrawTextRun(x, y, colour, text, caret);
    return height;
  }
  // A clip of its own, so a caller's saved viewport survives; a rectangle with nothing of it on
  // the screen draws nothing rather than everywhere.
  CGraphics& graphics = Graphics();
  Viewport saved;
  if (graphics.PushClipRect(*rect, &saved) != kResultOk) return height;
  DrawTextRun(x, y, colour, text, caret);
  graphics.RestoreViewport(&saved);
  return height;
}

ResultCode CFont::DrawTextRun(float x, float y, uint32_t colour, const char* text, int caret) {
  CFont& batch = ImageOwner();
  if (!batch.vertexBuffer) return kResultFail;
  if (text == nullptr) return kResultBadArgument;
  GlyphWriter writer(batch);
  if (!writer.Begin()) return kResultFail;
  const float startX = x;
  float xEnd = 0;
  for (const char* p = text;; ++p) {
    // The caret stands before character `caret`: counted down before each one, drawn at 0.
    if (caret >= 0 && caret-- == 0 && !writer.Glyph(*this, kCaretCode, x, y, colour, xEnd)) return kResultFail;
    const uint8_t code = static_cast<uint8_t>(*p);
    if (code == 0) break;
    if (code == '\n' || code == 0xB6) {
      x = startX;
      y += LineHeight();
    } else if (code >= 32) {
      if (!writer.Glyph(*this, code, x, y, colour, xEnd)) return kResultFail;
      x = xEnd;
    }
  }
  // A caret one past the text's length also stands after the last character.
  if (caret == 0 && !writer.Glyph(*this, kCaretCode, x, y, colour, xEnd)) return kResultFail;
  return writer.End() ? kResultOk : kResultFail;
}

ResultCode CFont::FlushBatch() {
  CGraphics& graphics = Graphics();
  if (device == nullptr || device != graphics.Device()) return kResultFail;
  if (!dirty || writePos == drawnPos || !vertexBuffer) return kResultOk;
  graphics.FlushQuadBatch();
  graphics.ForgetBatchFilterMode();
  graphics.SetBatchTexture(texture.get(), nullptr, true);
  if (graphics.vertexShaderDirty) {
    graphics.vertexShaderDirty = false;
    device->SetVertexShader(nullptr);
  }
  if (graphics.currentFvf != kVertexFormat) {
    device->SetFVF(kVertexFormat);
    graphics.currentFvf = kVertexFormat;
  }
  device->SetStreamSource(vertexBuffer.get(), 0, kVertexStride);
  device->DrawPrimitive(PrimitiveType::kTriangleList, drawnPos / kVertexStride,
                        (writePos - drawnPos) / (3 * kVertexStride));
  dirty = false;
  drawnPos = writePos;
  return kResultOk;
}
