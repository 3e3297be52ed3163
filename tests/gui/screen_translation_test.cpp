// Translation of loaded screens: tooltips and the texts of text objects take their translation;
// grave accents, one-letter texts, edit fields and tooltip screen names are left alone.
#include <gtest/gtest.h>

#include <string>

#include "gui/hap_files.h"
#include "gui/interface_tables.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_translation.h"
#include "support/temp_folder.h"

namespace screen_translation_test {

constexpr const char* kScreen =
    "&&HAPS 0\r\nhapname \"T\"\r\n"
    "&&HAPOB 1\r\nobName \"Root\"\r\nobSysuse 1\r\nToolTip \"Close\"\r\nToolTipSel \"`Close\"\r\n"
    "ToolTipGrid \"X\"\r\nhapname \"T\"\r\n"
    "&&HAPOB 3\r\nobName \"Long\"\r\nobSyspar 1\r\nteText \"Open\"\r\nteTextSel \"Close\"\r\nteLen 4\r\nhapname \"T\"\r\n"
    "&&HAPOB 3\r\nobName \"Short\"\r\nobSyspar 1\r\nteText \"Yes\"\r\nteLen 20\r\nhapname \"T\"\r\n"
    "&&HAPOB 17\r\nobName \"Edit\"\r\nobSyspar 1\r\nteText \"Open\"\r\nToolTip \"Close\"\r\nteLen 20\r\nhapname \"T\"\r\n"
    "&&HAPOB 1\r\nobName \"Named\"\r\nobSyspar 1\r\nobFlags 0x80000000\r\nToolTip \"Close\"\r\nhapname \"T\"\r\n";

class Translation : public testing::Test {
 protected:
  Translation() {
    folder.Write("T.HAPX", kScreen);
    screens.folder = folder.path().string() + "/";
    screens.tables = &tables;
    tables.guiTranslations = {{"", "empty key"}, {"Open", ""},           {"Open", "Ouvrir le dossier"},
                              {"Close", "Fermer"}, {"X", "Croix"},       {"Yes", "Oui"},
                              {"`Close", "never"}};
  }
  Cobjects& Object(CHap& screen, const char* name) { return *screen.root->FindByName(name, kUnlimitedDepth); }

  TempFolder folder;
  InterfaceTables tables;
  ScreenList screens;
};

TEST_F(Translation, LoadedScreensTakeTheirTranslations) {
  tables.guiTranslationLoaded = true;
  CHap* screen = FindHap(screens, "T");
  ASSERT_NE(screen, nullptr);

  // "`Close" carries the accent, "X" is one letter: both stay.
  EXPECT_EQ(screen->root->toolTips, (std::array<std::string, 3>{"Fermer", "`Close", "X"}));

  auto& longer = dynamic_cast<Cobstring&>(Object(*screen, "Long"));
  EXPECT_EQ(longer.text.text, "Ouvrir le dossier");  // the first key with a translation wins
  EXPECT_EQ(longer.text.length, 17);                 // the buffer grew
  EXPECT_EQ(longer.text.textSel, "Fermer");
  auto& shorter = dynamic_cast<Cobstring&>(Object(*screen, "Short"));
  EXPECT_EQ(shorter.text.text, "Oui");
  EXPECT_EQ(shorter.text.length, 20);                // a shorter translation keeps the capacity

  auto& edit = dynamic_cast<Cobedit&>(Object(*screen, "Edit"));
  EXPECT_EQ(edit.text.text, "Open");  // what the player types is never translated
  EXPECT_EQ(edit.toolTips[0], "Fermer");
  EXPECT_EQ(Object(*screen, "Named").toolTips[0], "Close");  // names a screen
}

TEST_F(Translation, NothingIsTranslatedWithoutTheSettingOrTheList) {
  CHap* screen = FindHap(screens, "T");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->root->toolTips[0], "Close");

  ScreenList other;
  other.folder = screens.folder;
  InterfaceTables empty;
  empty.guiTranslationLoaded = true;
  other.tables = &empty;
  CHap* again = FindHap(other, "T");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(dynamic_cast<Cobstring&>(Object(*again, "Long")).text.text, "Open");
}

TEST(TranslateText, ReturnsTheCapacityOfTheBuffer) {
  const std::vector<TextPair> pairs = {{"ab", "abcdef"}};
  std::string text = "ab";
  EXPECT_EQ(TranslateText(text, 3, pairs), 6);
  EXPECT_EQ(text, "abcdef");
  std::string none = "zz";
  EXPECT_EQ(TranslateText(none, 3, pairs), 3);
  EXPECT_EQ(none, "zz");
}

}  // namespace screen_translation_test
