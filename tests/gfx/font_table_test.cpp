// The platform's fonts made from the font list as the shell loads it: damaged lists give fonts
// that draw nothing wrong, and the generated content fonts load and measure.
#include <map>
#include <string>

#include "app/subsystem_shell_services.h"
#include "gui/interface_tables.h"
#include "shell_support/font_fixture.h"
#include "gfx/texture_list.h"

namespace font_table_test {

using FontListLoading = FontFixture;

// A font list line per glyph from code 0; `rects` replaces some of them.
std::string FontList(const std::string& fontsSection, int slot, const std::map<int, std::string>& rects) {
  std::string text = fontsSection;
  // Without rectangles the whole width section is left out, not written empty.
  if (!rects.empty()) {
    text += "&&FONTWIDTH " + std::to_string(slot) + "\r\n";
    // A line's place in the section is its glyph code, so every code up to the highest one needs a
    // line. With 'C' (67) as the highest that makes 68 lines. The filler has no width but a height
    // of 8, which also gives glyph 0 the line height.
    for (int code = 0; code <= rects.rbegin()->first; ++code) {
      auto found = rects.find(code);
      text += (found != rects.end() ? found->second : std::string("0, 0, 0, 8")) + "\r\n";
    }
  }
  text += '\0';  // the byte every list ends with, which the reader drops
  return text;
}

// The extra lines come last but still inside the font's own section, because the glyph widths are
// added after this text.
std::string FontsSection(int slot, const std::string& image, const std::string& more = "") {
  return "&&FONTS " + std::to_string(slot) + "\r\nfontimage \"" + image +
         "\"\r\nfonttexwidth 32\r\nfonttexheight 16\r\n" + more;
}

void LoadFontList(const TempFolder& root, const std::string& text) {
  // The list must be on disk before LoadFonts is called, since that is what reads it.
  root.Write("Localize/LOCALEN/FONTS/FONTINFO.FONT", text);
  SubsystemShellServices().LoadFonts();
}

int Width(const CFont& font, const char* text) {
  // Starting from -1 keeps a measure that writes nothing from passing as a width of 0.
  int width = -1, height = -1;
  EXPECT_EQ(font.MeasureText(text, &width, &height), kResultOk);
  return width;
}

TEST_F(FontListLoading, DamagedListsGiveFontsThatDrawNothingWrong) {
  struct Case {
    const char* name;
    std::string text;
    int slot;                 // the font looked at; -1: no font may exist
    bool textured;
    int widthA, widthB, widthQ, widthAt;  // of "A", "B", "?", "@"
  };
  // The image is 32 by 16. '?' would reach row 18, '@' starts at -2 and 'A' would reach column 36,
  // so these lose their width, as does 'C', whose left edge is not a number. 'B' covers columns 8
  // to 12 and keeps its width of 4.
  const std::map<int, std::string> rects{
      {'?', "0, 10, 4, 8"},     // below the image
      {'@', "-2, 0, 4, 8"},     // left of it
      {'A', "30, 0, 6, 8"},     // across its right edge
      {'B', "8, 0, 4, 8"},      // inside
      {'C', "nan, 0, 4, 8"},
  };
  // Without an image size no rectangle can be inside, so even 'B' measures 0. A missing image
  // leaves the measuring intact but makes drawing fail. A texture scale of 0 must not be divided
  // by: 'B' still measures 4, as it does at scale 1.
  const Case cases[] = {
      {"slot 16", FontList(FontsSection(16, "TINY"), 16, rects), -1, false, 0, 0, 0, 0},
      {"no glyph widths", FontList(FontsSection(3, "TINY"), 3, {}), 3, true, 0, 0, 0, 0},
      {"glyphs outside the image", FontList(FontsSection(3, "TINY"), 3, rects), 3, true, 0, 4, 0, 0},
      {"no image size", FontList("&&FONTS 3\r\nfontimage \"TINY\"\r\n", 3, rects), 3, true, 0, 0, 0, 0},
      {"missing image", FontList(FontsSection(3, "NOPE"), 3, rects), 3, false, 0, 4, 0, 0},
      {"texture scale 0", FontList(FontsSection(3, "TINY", "fonttexscale 0\r\n"), 3, rects), 3, true, 0, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error of the missing image would otherwise still be there in the next case, which
    // expects none.
    Textures().ClearLastError();
    LoadFontList(root, c.text);
    // With c.slot at -1 no slot matches, so all of them must be empty.
    for (int slot = 0; slot < kFontSlotCount; ++slot)
      EXPECT_EQ(Platform().fonts[static_cast<size_t>(slot)] != nullptr, slot == c.slot) << slot;
    if (c.slot < 0) continue;
    CFont& font = *Platform().fonts[static_cast<size_t>(c.slot)];
    EXPECT_EQ(font.texture != nullptr, c.textured);
    EXPECT_EQ(Textures().LastError() != kResultOk, !c.textured);
    EXPECT_EQ(Width(font, "A"), c.widthA);
    EXPECT_EQ(Width(font, "B"), c.widthB);
    EXPECT_EQ(Width(font, "?"), c.widthQ);
    EXPECT_EQ(Width(font, "@"), c.widthAt);
    EXPECT_EQ(Width(font, "C"), 0);

    device->ForgetRecords();
    EXPECT_EQ(font.DrawTextRun(0, 0, 0xFFFFFFFFu, "?@ABC", 2), c.textured ? kResultOk : kResultFail);
    Platform().FlushFontText();
    for (const DrawnGlyph& g : Glyphs()) {
      // A coordinate that is not a number fails both comparisons, so the bad 'C' is covered as
      // well.
      for (float coordinate : {g.uMin, g.vMin, g.uMax, g.vMax}) {
        EXPECT_GE(coordinate, 0.0f);
        EXPECT_LE(coordinate, 1.0f);
      }
    }
  }
}

TEST_F(FontListLoading, TheGeneratedFontsLoadAndMeasureText) {
  // LoadFonts looks for the list under the current folder, so the test has to move to the content
  // folder first.
  ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  SubsystemShellServices().LoadFonts();
  ASSERT_NE(Platform().fonts[0], nullptr);
  const CFont& font = *Platform().fonts[0];
  EXPECT_NE(font.texture, nullptr);
  EXPECT_NE(font.vertexBuffer, nullptr);
  int width = 0, height = 0;
  ASSERT_EQ(font.MeasureText("Hello", &width, &height), kResultOk);
  // Loose limits, so the font can change a little: 5 letters averaging more than 5 and less than
  // 12 pixels.
  EXPECT_GT(width, 25);
  EXPECT_LT(width, 60);
  EXPECT_GE(height, font.fontHeight);
  // Less than two font heights means that the text was measured as one line.
  EXPECT_LT(height, 2 * font.fontHeight);
}

}  // namespace font_table_test
