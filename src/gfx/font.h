#pragma once
// A bitmap font: the font list's record of it (image, metrics, glyph rectangles), the texture
// coordinates of its 256 glyphs, its image on the device and a dynamic vertex buffer in which its
// glyphs queue as screen-space quads until the font is flushed. Fonts whose records name the same
// image share it: the later one loads nothing and queues its glyphs in the owner's buffer, so text
// of both reaches the screen through one texture, in the order it was drawn.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "gfx/device_texture.h"
#include "gfx/font_record.h"
#include "gfx/render_device.h"
#include "platform/main_window.h"
#include "platform/result_codes.h"

// A glyph's texture rectangle; all zero for a glyph that draws and measures as nothing.
struct GlyphUv {
  float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
};

// Flags of CFont::DrawText.
namespace text_flags {
inline constexpr uint32_t kCentre = 0x1;
inline constexpr uint32_t kRight = 0x2;
inline constexpr uint32_t kMiddle = 0x4;
inline constexpr uint32_t kBottom = 0x8;
inline constexpr uint32_t kNoClip = 0x100;
inline constexpr uint32_t kMeasureOnly = 0x400;
}  // namespace text_flags

class CFont : public FontRecord {
 public:
  static constexpr uint32_t kVertexStride = 28;                 // x, y, z, rhw, colour, u, v
  static constexpr uint32_t kVertexFormat = 0x144;              // XYZRHW | DIFFUSE | TEX1
  static constexpr uint32_t kGlyphBytes = 6 * kVertexStride;    // two triangles
  static constexpr uint32_t kBufferBytes = 100 * kGlyphBytes;   // 16,800
  static constexpr uint32_t kRestartAbove = kBufferBytes - 224;  // 16,576: past it, flush and start over
  static constexpr uint8_t kCaretCode = '|';

  CFont() = default;
  explicit CFont(const FontRecord& record) : FontRecord(record) {}
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
  ~CFont();

  // Finds another font of `table` with the same image (the last one wins) and shares it; otherwise
  // loads "Localize\\<language>\\FONTS\\<fontImage>.PNG". A failure is kept as the graphics
  // object's last texture error and leaves the font without texture.
  void LoadTexture(std::span<CFont* const> table);
  // Texture coordinates of the glyph rectangles. A rectangle that is empty, not finite or not
  // inside the image is dropped: the glyph draws and measures as nothing.
  void BuildGlyphTable();
  // A new buffer of kBufferBytes; kResultFail without a device (a font that shares an image).
  ResultCode CreateVertexBuffer();
  void ReleaseVertexBuffer();
  void Release();
  void ReleaseDeviceObjects() { Release(); }

  // Width of the widest line and height of all lines, in pixels as drawn; kResultFail for a null
  // argument. An empty text is one line high.
  ResultCode MeasureText(const char* text, int* width, int* height) const;
  // Draws the text aligned in the rectangle (clipped to it unless kNoClip), or with kMeasureOnly
  // sets the rectangle to (0, 0, width, height). Returns the text height.
  int DrawText(const char* text, platform::Rect* rect, uint32_t flags, uint32_t colour, int caret);
  // Queues the text's glyphs from (x, y). The caret '|' is drawn before character `caret` (after
  // the last one for the text's length or one more); a negative caret draws none. Bytes 10 and
  // 0xB6 break the line, other codes below 32 are skipped, 0 ends the text.
  ResultCode DrawTextRun(float x, float y, uint32_t colour, const char* text, int caret);
  // Draws the queued glyphs in one call; kResultFail without a device.
  ResultCode FlushBatch();
  // Draws the queued glyphs and writes the next ones from the buffer's front, discarding it.
  void RestartBatch();

  // The font whose image and buffer this one draws with: itself unless it shares another's image.
  CFont& ImageOwner();
  const CFont& ImageOwner() const;
  float LineHeight() const;  // pixels between lines, as drawn
  // Pixel size of a glyph as drawn.
  float GlyphWidth(uint8_t code) const;
  float GlyphHeight(uint8_t code) const;

  std::array<GlyphUv, kGlyphCount> uv{};
  CFont* sharedFont = nullptr;
  RenderDevice* device = nullptr;  // set when the image loaded
  DeviceTexturePtr texture;
  std::unique_ptr<VertexBuffer> vertexBuffer;
  uint32_t writePos = 0;  // bytes of glyph vertices written since the last restart
  uint32_t drawnPos = 0;  // bytes of them already drawn
  bool dirty = false;

 private:
  float Scale() const;
};
