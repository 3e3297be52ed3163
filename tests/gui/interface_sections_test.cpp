// Every section of the interface's data files: one small line (or a few keys) read into its
// record, with the columns landing in the right fields; then the refusals of bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "support/section_cases.h"

namespace interface_sections_test {

// Registration hands over the addresses of this object's own tables and screen list, so text
// passed to Read lands in members that a check can look at.
class InterfaceSectionsFixture {
 public:
  InterfaceSectionsFixture() { RegisterInterfaceSections(sections, {&tables, &screens}); }

  void Read(const std::string& text) { ReadSections(sections, text); }

  InterfaceTables tables;
  ScreenList screens;
  SectionRegistry sections;
};

// The cases share one fixture, so their order matters: HAPOB's object joins the MAIN screen read
// by HAPS, and FONTWIDTH fills glyphs of the font 2 made by FONTS. A number after the check is the
// section's number.
std::vector<SectionCase<InterfaceSectionsFixture>> Cases() {
  using Fx = InterfaceSectionsFixture;
  std::vector<SectionCase<Fx>> cases;
  cases.push_back({"HAPS", "hapname \"MAIN\"\r\nautorefresh 1\r\nbuildnotes \"notes, with a comma\"\r\n",
                   [](Fx& f) {
                     const CHap* screen = f.screens.Find("MAIN");
                     ASSERT_NE(screen, nullptr);
                     EXPECT_EQ(screen->hapFlags, 1u);
                     EXPECT_EQ(screen->buildNotes, "notes, with a comma");
                   }});
  // Section number 3 picks the object's class, here a Cobstring; the cast gives null if the number
  // leads to an unrelated class.
  cases.push_back({"HAPOB", "obName Title\r\nhapname MAIN\r\nteText \"Hello\"\r\nteLen 20\r\nimax 5\r\nobRect 1, 2, 3, 4\r\n",
                   [](Fx& f) {
                     CHap& screen = *f.screens.Find("MAIN");
                     const auto* o = dynamic_cast<const Cobstring*>(screen.root);  // the first object is the root
                     ASSERT_NE(o, nullptr);
                     EXPECT_EQ(o->name, "Title");
                     EXPECT_EQ(o->Owner(), &screen);
                     EXPECT_EQ(o->text.text, "Hello");
                     EXPECT_EQ(o->text.length, 20);
                     EXPECT_EQ(o->rect[3], 4);
                   },
                   3});
  // Decimal and hexadecimal columns mix in one line: column 3 is frameWidthOn, column 5
  // backgroundOff and column 13 spareColour.
  cases.push_back({"OBSTYLES", "1, 2, 3, 0, 0xFF000000, 2, 3, 4, 5, 6, 7, 8, 0xABC, 20\r\n", [](Fx& f) {
                     const ObStyle& s = f.tables.objectStyles[0];
                     EXPECT_EQ(s.frameWidthOn, 3);
                     EXPECT_EQ(s.backgroundOff, 0xFF000000u);
                     EXPECT_EQ(s.spareColour, 0xABCu);
                     EXPECT_EQ(s.fontNumber, 0);  // 20 is no font number
                   }});
  // A cell takes four columns: 0, 0, 32, 32 starts at column 5, so normalCell[2] is 32, and the
  // last four numbers fill highlightCell.
  cases.push_back({"BITMAPS", "4, 1, 8, 4, 0, 0, 32, 32, 0, 0, 0, 0, 1, 1, 2, 2\r\n", [](Fx& f) {
                     const BitmapStyle& b = f.tables.bitmapStyles[0];
                     EXPECT_EQ(b.textureNumber, 4);
                     EXPECT_EQ(b.frameCount, 8);
                     EXPECT_EQ(b.normalCell[2], 32);
                     EXPECT_EQ(b.highlightCell[3], 2);
                   }});
  cases.push_back({"FONTS", "fontname \"Sans\"\r\nfontheight 12\r\nfonttexscale 1.5\r\n",
                   [](Fx& f) {
                     ASSERT_NE(f.tables.fonts[2], nullptr);
                     EXPECT_EQ(f.tables.fonts[2]->fontName, "Sans");
                     EXPECT_EQ(f.tables.fonts[2]->fontHeight, 12);
                     EXPECT_FLOAT_EQ(f.tables.fonts[2]->texScale, 1.5f);
                   },
                   2});
  // Glyphs go by line order, not by the first column: the second line starts with 8 yet fills
  // glyphs[1], whose values[2] is its third column, 7.
  cases.push_back({"FONTWIDTH", "0, 0, 8, 12\r\n8, 0, 7, 12\r\n",
                   [](Fx& f) {
                     EXPECT_FLOAT_EQ(f.tables.fonts[2]->glyphs[1].values[2], 7.0f);
                     EXPECT_EQ(f.tables.fonts[2]->glyphsRead, 2);
                   },
                   2});
  cases.push_back({"HOTKEYS", "0x41, 0, 1, 500, 7, Attack, 8, 9\r\n65, 9, 9, 501\r\n", [](Fx& f) {
                     const HotkeyEntry& h = f.tables.hotkeys[HotkeyIndex(0, 1, 0x41)];
                     EXPECT_EQ(h.actionId, 500);
                     EXPECT_EQ(h.arguments[1], 8);
                     EXPECT_EQ(h.text, "Attack");
                     EXPECT_EQ(h.word12, 9);
                     EXPECT_EQ(f.tables.hotkeys[HotkeyIndex(2, 4, 65)].actionId, 501);  // clamped
                   }});
  cases.push_back({"HOTKEYSTEXT", "5, a, b, c\r\n", [](Fx& f) { EXPECT_EQ(f.tables.hotkeyTexts[5].texts[2], "c"); }});
  // Translations are appended as pairs, not placed by an index column, and reading one also sets
  // the loaded flag.
  cases.push_back({"GUITRANS", "Hello, Bonjour\r\n", [](Fx& f) {
                     ASSERT_EQ(f.tables.guiTranslations.size(), 1u);
                     EXPECT_EQ(f.tables.guiTranslations[0].second, "Bonjour");
                     EXPECT_TRUE(f.tables.guiTranslationLoaded);
                   }});
  cases.push_back({"FILETEXT", "a.sav, Saved game\r\n", [](Fx& f) {
                     ASSERT_EQ(f.tables.fileTexts.size(), 1u);
                     EXPECT_EQ(f.tables.fileTexts[0].second, "Saved game");
                   }});
  // The flags come from 32 single columns, the first for bit 0: a 1, thirty zeros and a 1 set bits
  // 0 and 31, which is 0x80000001. The leading 3 is the row.
  cases.push_back({"MENUMAP", Line({"3", "Paris", "1, 2, 3", "0x10", "1", Repeat("0", 30), "1", "9"}), [](Fx& f) {
                     const MenuMapRow& m = f.tables.menuMap[3];
                     EXPECT_EQ(m.name, "Paris");
                     EXPECT_EQ(m.values[2], 3);
                     EXPECT_EQ(m.word, 0x10u);
                     EXPECT_EQ(m.flags, 0x80000001u);
                     EXPECT_EQ(m.byte37, 9);
                   }});
  cases.push_back({"MENUMAPTEXT", "3, \"Paris, France\"\r\n",
                   [](Fx& f) { EXPECT_EQ(f.tables.menuMap[3].text, "Paris, France"); }});
  // The first column picks the tip and is not kept among its values, so values[6] is the eighth
  // column.
  cases.push_back({"TIPOFDAY", "7, 1, 2, 3, 4, 5, 6, 7\r\n", [](Fx& f) { EXPECT_EQ(f.tables.tipsOfDay[7].values[6], 7); }});
  cases.push_back({"TIPOFDAYTEXT", "7, Title, Text\r\n", [](Fx& f) { EXPECT_EQ(f.tables.tipsOfDay[7].text, "Text"); }});
  cases.push_back({"TUTORIALTEXT", "511, a, b\r\n", [](Fx& f) { EXPECT_EQ(f.tables.tutorialTexts[511].texts[1], "b"); }});
  // The section number 4 is the chapter that the step is added to.
  cases.push_back({"TUTORIAL", "99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14\r\n",
                   [](Fx& f) {
                     const CLList* chapter = f.tables.tutorial.Chapter(4);
                     ASSERT_EQ(chapter->count, 1);
                     const auto* step = static_cast<const CTutorial*>(chapter->first);
                     EXPECT_EQ(step->values[0], 1);  // the first column is not part of the step
                     EXPECT_EQ(step->values[13], 14);
                   },
                   4});
  return cases;
}

TEST(InterfaceSections, EverySectionReadsItsLineIntoItsRecord) {
  InterfaceSectionsFixture fixture;
  ExpectEverySectionReadsItsLine(fixture, Cases());
}

TEST(InterfaceSections, LinesWithAnIndexOutOfRangeAreSkipped) {
  InterfaceSectionsFixture f;
  // Key 0 is refused like 256, so 1 is the lowest key that can be usable. The line for key 255
  // shows that a skipped line does not end the section.
  f.Read("&&HOTKEYS 0\r\n256, 0, 0, 1\r\n0, 0, 0, 2\r\n255, 0, 0, 3\r\n");
  EXPECT_EQ(f.tables.hotkeys[HotkeyIndex(0, 0, 255)].actionId, 3);
  EXPECT_EQ(f.tables.hotkeys[HotkeyIndex(0, 0, 0)].actionId, 0);
}

TEST(InterfaceSections, SectionNumbersPastTheirTableAreRefused) {
  InterfaceSectionsFixture f;
  f.Read(
      "&&FONTS 16\r\nfontheight 9\r\n"
      "&&FONTWIDTH 3\r\n1, 2, 3, 4\r\n"
      "&&TUTORIAL 30\r\n0, 1\r\n"
      "&&HAPOB 2\r\nobName \"no class\"\r\nhapname MAIN\r\n"
      "&&HAPOB 24\r\nobName \"unknown\"\r\n");
  // Neither font 16 nor widths for a font that was not read may create a font; clamping 16 to the
  // last slot would fail here.
  for (const auto& font : f.tables.fonts) EXPECT_EQ(font, nullptr);
  // Class numbers 2 and 24 make no object, and the hapname line under the first brings no screen
  // into the list.
  EXPECT_EQ(f.screens.first, nullptr);
}

}  // namespace interface_sections_test
