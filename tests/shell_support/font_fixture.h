#pragma once
// Fonts on the program's graphics object with the null device: a temporary content root holding a
// tiny font image, font records made in the test, and the glyphs the device drew read back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/font.h"
#include "gfx/font_table.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gfx/png_writer.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

// One glyph quad as drawn: its pixel rectangle, texture rectangle, colour and texture.
struct DrawnGlyph {
  float x, y, xEnd, yEnd;
  float uMin, vMin, uMax, vMax;
  uint32_t colour;
  DeviceTexture* texture;
};

class FontFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 640, kHeight = 480;
  static constexpr int kImageWidth = 32, kImageHeight = 16;
  static constexpr float kLineHeight = 8;
  // Glyph widths of the tiny font; every other code is empty but a line high.
  static constexpr float kWidthA = 6, kWidthB = 4, kWidthCaret = 2, kWidthSpace = 3;

  void SetUp() override {
    App() = CApp{};
    std::filesystem::create_directories(root.path() / "Localize/LOCALEN/FONTS");
    ASSERT_TRUE(WritePng(root.path() / "Localize/LOCALEN/FONTS/TINY.PNG", kImageWidth, kImageHeight,
                         std::vector<uint32_t>(kImageWidth * kImageHeight, 0xFFFFFFFFu)));
    Platform().clientRect = {0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)};
    auto owned = std::make_unique<NullRenderDevice>(kWidth, kHeight);
    device = owned.get();
    ASSERT_EQ(Graphics().AttachDevice(std::move(owned)), kResultOk);
    device->ForgetRecords();
  }
  void TearDown() override {
    Graphics().Shutdown();
    for (auto& record : records) record.reset();
    App() = CApp{};
  }

  static FontRecord TinyRecord(const std::string& image = "TINY", float scale = 1.0f) {
    FontRecord record;
    record.fontName = "tiny";
    record.fontImage = image;
    record.fontHeight = 7;
    record.texWidth = kImageWidth;
    record.texHeight = kImageHeight;
    record.texScale = scale;
    for (GlyphRect& glyph : record.glyphs) glyph = {{0, 0, 0, kLineHeight}};
    record.glyphs['A'] = {{0, 0, kWidthA, kLineHeight}};
    record.glyphs['B'] = {{8, 0, kWidthB, kLineHeight}};
    record.glyphs['|'] = {{14, 0, kWidthCaret, kLineHeight}};
    record.glyphs[' '] = {{16, 0, kWidthSpace, kLineHeight}};
    record.glyphsRead = kGlyphCount;
    return record;
  }

  // Makes the platform's fonts from the records set so far and gives them their buffers.
  void MakeFonts() {
    MakeFontsFromRecords(records, Platform().fonts);
    Platform().CreateFontBuffers();
  }
  CFont& AddFont(int slot, const FontRecord& record) {
    records[static_cast<size_t>(slot)] = std::make_unique<FontRecord>(record);
    MakeFonts();
    return *Platform().fonts[static_cast<size_t>(slot)];
  }

  // The glyphs of every font draw recorded so far, in drawing order.
  std::vector<DrawnGlyph> Glyphs() const {
    std::vector<DrawnGlyph> glyphs;
    for (const NullRenderDevice::DrawRecord& draw : device->draws) {
      if (draw.fvf != CFont::kVertexFormat) continue;
      EXPECT_EQ(draw.stride, CFont::kVertexStride);
      EXPECT_EQ(draw.vertexBytes.size(), draw.primitiveCount * 3 * CFont::kVertexStride);
      for (size_t at = 0; at + CFont::kGlyphBytes <= draw.vertexBytes.size(); at += CFont::kGlyphBytes) {
        float topLeft[7], bottomRight[7];  // vertices 1 and 2 of the glyph
        std::memcpy(topLeft, draw.vertexBytes.data() + at + CFont::kVertexStride, sizeof topLeft);
        std::memcpy(bottomRight, draw.vertexBytes.data() + at + 2 * CFont::kVertexStride, sizeof bottomRight);
        uint32_t colour;
        std::memcpy(&colour, draw.vertexBytes.data() + at + 16, 4);
        glyphs.push_back({topLeft[0] + 0.5f, topLeft[1] + 0.5f, bottomRight[0] + 0.5f, bottomRight[1] + 0.5f,
                          topLeft[5], topLeft[6], bottomRight[5], bottomRight[6], colour, draw.textures[0]});
      }
    }
    return glyphs;
  }
  // Glyphs drawn with the caret's width.
  static size_t CaretCount(const std::vector<DrawnGlyph>& glyphs) {
    size_t count = 0;
    for (const DrawnGlyph& g : glyphs) count += g.xEnd - g.x == kWidthCaret;
    return count;
  }

  TempFolder root;
  ScopedCurrentFolder current{root.path()};
  NullRenderDevice* device = nullptr;
  std::array<std::unique_ptr<FontRecord>, kFontSlotCount> records;
};
