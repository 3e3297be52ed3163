// The font list that tools/make_fonts writes into content/, read back as the game reads it, and the
// reader's refusals of font list sections it must not trust.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "data/table_file.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "support/png_header.h"

namespace font_list_test {

// Checks the font list from both sides: the generated list is read from the content folder of the
// source tree and compared with the PNG images it names, and damaged lists are built as text and
// read from memory. Both ways register the interface sections on an InterfaceTables object, let
// the reader fill it, and then look at its font slots. The registry works on the caller's tables,
// so these must exist before the sections are registered and outlive the reading.
const std::filesystem::path kFontFolder = std::filesystem::path(VT_SOURCE_CONTENT_DIR) / "Localize/LOCALEN/FONTS";

// The values are left, top, width and height. The comparisons are strict, so glyphs that only
// touch do not overlap: with one at 0 of width 6 and the next at 6, the test 6 < 0 + 6 fails.
bool Overlap(const GlyphRect& a, const GlyphRect& b) {
  const float* p = a.values;
  const float* q = b.values;
  return p[0] < q[0] + q[2] && q[0] < p[0] + p[2] && p[1] < q[1] + q[3] && q[1] < p[1] + p[3];
}

void ReadText(InterfaceTables& tables, const std::string& text) {
  SectionRegistry sections;
  RegisterInterfaceSections(sections, {.tables = &tables});
  CDataReader reader;
  reader.OpenText(text);
  // The reader only points to the registry, and it needs it before the sections are read, since
  // the registry says what each section fills.
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
}

TEST(FontList, TheGeneratedListReadsBackWithImagesAndGlyphsThatFitThem) {
  InterfaceTables tables;
  SectionRegistry sections;
  RegisterInterfaceSections(sections, {.tables = &tables});
  const std::string folder = kFontFolder.string() + "/";
  ASSERT_EQ(OpenDataFileAndRead("FONTINFO", folder.c_str(), ".FONT", 0, 0, 0, &sections), kResultOk);
  ASSERT_NE(tables.fonts[0], nullptr) << "font 0 is every style's fallback";

  int fonts = 0;
  for (size_t slot = 0; slot < tables.fonts.size(); ++slot) {
    const FontRecord* font = tables.fonts[slot].get();
    // Slots may be left empty. The count of the others is checked after the loop, so a list that
    // reads as nearly nothing cannot pass by skipping everything.
    if (font == nullptr) continue;
    ++fonts;
    SCOPED_TRACE("slot " + std::to_string(slot) + " " + font->fontImage);
    PngHeader png;
    ASSERT_TRUE(ReadPngHeader(kFontFolder / (font->fontImage + ".PNG"), png));
    // Glyph rectangles are in pixels and are divided by the listed size when drawn, so a size
    // other than the image's would shift every glyph.
    EXPECT_EQ(png.width, static_cast<uint32_t>(font->texWidth));
    EXPECT_EQ(png.height, static_cast<uint32_t>(font->texHeight));
    // Colour type 6 in a PNG header is RGB with alpha.
    EXPECT_EQ(png.colourType, 6) << "glyphs need an alpha channel";
    EXPECT_GT(font->fontHeight, 0);
    EXPECT_FLOAT_EQ(font->texScale, 1.0f);
    EXPECT_EQ(font->glyphsRead, kGlyphCount);

    // Glyph 0's height is the line height that measuring and line breaks use.
    const float lineHeight = font->glyphs[0].values[3];
    EXPECT_GE(lineHeight, static_cast<float>(font->fontHeight));
    for (int code = 0; code < kGlyphCount; ++code) {
      const float* r = font->glyphs[static_cast<size_t>(code)].values;
      EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] >= 0 && r[3] == lineHeight &&
                  r[0] + r[2] <= static_cast<float>(font->texWidth) && r[1] + r[3] <= static_cast<float>(font->texHeight))
          << "code " << code << ": " << r[0] << ", " << r[1] << ", " << r[2] << ", " << r[3];
      // Looks only at lower codes, so each pair is compared once.
      for (int other = 0; other < code; ++other) {
        const GlyphRect& a = font->glyphs[static_cast<size_t>(code)];
        const GlyphRect& b = font->glyphs[static_cast<size_t>(other)];
        // A glyph of width 0 draws nothing and may lie on top of another.
        EXPECT_FALSE(a.values[2] > 0 && b.values[2] > 0 && Overlap(a, b)) << "codes " << other << " and " << code;
      }
    }
    // Printable text, the caret, the list boxes' arrows and accented letters have glyphs; control
    // codes draw nothing.
    for (int code : {int{' '}, int{'A'}, int{'g'}, int{'|'}, 127, 129, 0x80, 0xE9}) {
      EXPECT_GT(font->glyphs[static_cast<size_t>(code)].values[2], 0) << "code " << code;
    }
    for (int code : {0, 10, 31}) EXPECT_EQ(font->glyphs[static_cast<size_t>(code)].values[2], 0) << "code " << code;
  }
  EXPECT_GE(fonts, 4);
}

// A font list section the reader must refuse: nothing of it may land in any font slot.
TEST(FontList, SectionsOutsideTheSlotsOrPastTheGlyphTableAreRefused) {
  // Each glyph line starts with its own number, so the left value of a stored glyph tells which
  // line it came from. The section for slot 4 follows to show that the reader finds its way after
  // the surplus line.
  std::string tooManyLines = "&&FONTS 3\r\nfontimage A\r\n&&FONTWIDTH 3\r\n";
  for (int line = 0; line < kGlyphCount + 1; ++line) tooManyLines += std::to_string(line) + ", 0, 7, 12\r\n";
  tooManyLines += "&&FONTS 4\r\nfontimage B\r\n";

  struct Case {
    const char* name;
    std::string text;
    std::array<bool, kFontSlotCount> present;  // slots that must exist afterwards
  };
  std::array<bool, kFontSlotCount> none{};
  std::array<bool, kFontSlotCount> slots3and4{};
  slots3and4[3] = slots3and4[4] = true;
  // The first two cases name slots beyond either end of the table. The third gives widths for a
  // slot that has no font yet, which must not create one. In the last only the surplus line is
  // refused, so both fonts exist.
  const Case cases[] = {
      {"slot 16", "&&FONTS 16\r\nfontimage X\r\n&&FONTWIDTH 16\r\n0, 0, 5, 5\r\n", none},
      {"slot -1", "&&FONTS -1\r\nfontimage X\r\n&&FONTWIDTH -1\r\n0, 0, 5, 5\r\n", none},
      {"widths before their font", "&&FONTWIDTH 2\r\n0, 0, 5, 5\r\n", none},
      {"257 glyph lines", tooManyLines, slots3and4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterfaceTables tables;
    ReadText(tables, c.text);
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
      // Every slot is compared, so a refused section that lands in some other slot is noticed too.
      EXPECT_EQ(tables.fonts[static_cast<size_t>(slot)] != nullptr, c.present[static_cast<size_t>(slot)]) << slot;
    }
  }

  InterfaceTables tables;
  ReadText(tables, tooManyLines);
  const FontRecord& font = *tables.fonts[3];
  EXPECT_EQ(font.glyphsRead, kGlyphCount);
  EXPECT_EQ(font.glyphs[kGlyphCount - 1].values[0], 255.0f) << "line 257 must not overwrite the last glyph";
  EXPECT_EQ(tables.fonts[4]->fontImage, "B") << "the next section reads as usual";
}

}  // namespace font_list_test
