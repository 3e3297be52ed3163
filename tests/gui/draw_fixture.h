#pragma once
// GUI objects drawn on the program's graphics object with the null device: the tiny font as font 0,
// style tables of the test's making, a 512 by 512 first interface sheet, and the quads drawn read
// back as rectangles with their source pixels.
#include <cstring>
#include <vector>

#include "gfx/render_state_codes.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/gui_object.h"
#include "gui/interface_tables.h"
#include "shell_support/font_fixture.h"

struct DrawnQuad {
  float left, top, right, bottom;
  float sourceLeft, sourceTop, sourceRight, sourceBottom;  // pixels of a 512 by 512 texture
  uint32_t colour;
  bool textured;
};

// Makes style `number` a fill of one colour without frame; returns the number.
inline int32_t FillStyle(int32_t number, uint32_t colour) {
  UiTables().objectStyles[static_cast<size_t>(number)] = ObStyle{.kind = 0, .backgroundOff = colour};
  return number;
}

class DrawFixture : public FontFixture {
 protected:
  static constexpr int kSheetSize = 512;

  void SetUp() override {
    FontFixture::SetUp();
    AddFont(0, TinyRecord());
    UiTables().objectStyles.assign(kObjectStyleCount, ObStyle{.kind = 1});
    UiTables().bitmapStyles.assign(kBitmapStyleCount, BitmapStyle{});
    for (int i = 0; i < 2; ++i)
      Graphics().interfaceSheets.textures[static_cast<size_t>(i)] =
          Texture::TextureBlank(Textures(), TextureFormat::kA8R8G8B8, kSheetSize, kSheetSize, false, false);
    device->ForgetRecords();
  }
  void TearDown() override {
    Graphics().interfaceSheets.Release();
    UiTables().objectStyles.assign(kObjectStyleCount, ObStyle{});
    UiTables().bitmapStyles.assign(kBitmapStyleCount, BitmapStyle{});
    Platform().FreeFonts();
    FontFixture::TearDown();
  }

  // One frame: the tree walk of `root` as the GUI manager runs it, then everything flushed.
  void Frame(Cobjects& root) {
    device->ForgetRecords();
    root.DrawTreeAt(0, 0, kUnlimitedDepth, true, nullptr, true);
    Flush();
  }
  static void MarkAll(Cobjects& root) {
    root.ForEachRecursive(kUnlimitedDepth, true, [](Cobjects& o) { o.state |= object_state::kNeedsRedraw; });
  }
  void Flush() {
    Graphics().FlushQuadBatch();
    Platform().FlushFontText();
  }

  std::vector<DrawnQuad> Quads() const {
    std::vector<DrawnQuad> quads;
    for (const NullRenderDevice::DrawRecord& draw : device->draws) {
      if (draw.fvf != vertex_format::kQuad) continue;
      const size_t quadBytes = 6 * static_cast<size_t>(draw.stride);
      for (size_t at = 0; at + quadBytes <= draw.vertexBytes.size(); at += quadBytes) {
        float topLeft[9], bottomRight[9];  // vertices 1 and 2 of the quad
        std::memcpy(topLeft, draw.vertexBytes.data() + at + draw.stride, sizeof topLeft);
        std::memcpy(bottomRight, draw.vertexBytes.data() + at + 2 * draw.stride, sizeof bottomRight);
        uint32_t colour;
        std::memcpy(&colour, draw.vertexBytes.data() + at + 16, 4);
        const float s = kSheetSize;
        quads.push_back({topLeft[0] + 0.5f, topLeft[1] + 0.5f, bottomRight[0] + 0.5f, bottomRight[1] + 0.5f,
                         topLeft[5] * s, topLeft[6] * s, bottomRight[5] * s, bottomRight[6] * s, colour,
                         draw.textures[0] != nullptr});
      }
    }
    return quads;
  }
  size_t QuadsOfColour(uint32_t colour) const {
    size_t count = 0;
    for (const DrawnQuad& q : Quads()) count += q.colour == colour;
    return count;
  }
};
