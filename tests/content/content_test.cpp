// The project's own interface content, as the program reads it: every screen file in content/
// loads, resolves and names only keys the screen reader knows; the style, hot-key and text files
// read back into their tables; and every style, font, bitmap style and sheet cell a screen names
// exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_sections.h"
#include "data/localized_texts.h"
#include "data/table_file.h"
#include "gui/hap_builder.h"
#include "gui/hap_files.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "regions/dip_offer.h"
#include "support/colour_contrast.h"
#include "support/png_header.h"
#include "support/scoped_current_folder.h"
#include "world/file_checksums.h"
#include "world/sys_command.h"

namespace content_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;

std::vector<std::string> ScreenNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kContent / "HAPS")) {
    if (entry.path().extension() == ".HAPX") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The keys a section of the screen reader knows.
std::set<std::string> KeysOf(const SectionSchemas& catalogue, int slot) {
  std::set<std::string> keys;
  for (const DataField& field : catalogue.Fields(slot)) {
    if (field.key != nullptr) keys.insert(field.key);
  }
  return keys;
}

// Every key line of a screen file whose key its section does not know, and the number of objects.
struct ScreenFileWords {
  std::vector<std::string> unknownKeys;
  int objects = 0;
};

ScreenFileWords ReadScreenFileWords(const fs::path& path, const SectionSchemas& catalogue) {
  const std::set<std::string> screenKeys = KeysOf(catalogue, section_slot::kHaps);
  const std::set<std::string> objectKeys = KeysOf(catalogue, section_slot::kHapob);
  ScreenFileWords words;
  const std::set<std::string>* keys = nullptr;
  std::istringstream lines(FileText(path));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '\0') continue;
    const std::string key = line.substr(0, line.find('\t'));
    if (key == "&&HAPS") {
      keys = &screenKeys;
    } else if (key == "&&HAPOB") {
      keys = &objectKeys;
      ++words.objects;
    } else if (keys == nullptr || keys->count(key) == 0) {
      words.unknownKeys.push_back(key);
    }
  }
  return words;
}

// The content's tables, read as start-up reads them, with the content folder current.
class ContentTables : public testing::Test {
 protected:
  ContentTables() : current_(kContent), language_(DataLanguage()) {
    SetDataLanguage("LOCALEN");
    RegisterDataSections(sections_, {.texts = &texts});
    RegisterInterfaceSections(sections_, {.tables = &tables});
  }
  ~ContentTables() override { SetDataLanguage(language_); }

  ResultCode Load(const char* name, bool localized, const char* dir = nullptr, const char* ext = nullptr,
                  int firstSlot = 0) {
    return LoadTableFile(name, localized, dir, ext, firstSlot, &sections_);
  }

  LocalizedTexts texts;
  InterfaceTables tables;

 private:
  ScopedCurrentFolder current_;
  std::string language_;
  SectionRegistry sections_;
};

TEST(ContentScreens, TheScreensThatStartUpAndThePopupsOpenAreThere) {
  const std::vector<std::string> names = ScreenNames();
  for (const char* wanted : {"FRAME", "ME_MAIN", "TITLEBAR", "GAM_ROOT", "CHAT", "EMAIL", "POP_CONQUER", "POP_ELECT",
                             "POP_UNI", "POP_VIC", "VICTORY", "TOOLTIP", "BUILDERX"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
}

TEST(ContentScreens, EveryScreenFileLoadsResolvesAndUsesOnlyKnownKeys) {
  SectionRegistry catalogue;
  RegisterInterfaceSections(catalogue);
  for (const std::string& name : ScreenNames()) {
    SCOPED_TRACE(name);
    const ScreenFileWords words = ReadScreenFileWords(kContent / "HAPS" / (name + ".HAPX"), catalogue);
    EXPECT_TRUE(words.unknownKeys.empty()) << words.unknownKeys.front();

    ScreenList screens;
    screens.folder = (kContent / "HAPS").string() + "/";
    testing::internal::CaptureStderr();
    CHap* screen = FindHap(screens, name);
    const std::string traces = testing::internal::GetCapturedStderr();
    EXPECT_EQ(traces, "");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->root, nullptr);
    EXPECT_EQ(screen->root->parent, nullptr);

    // Every object of the file hangs in the one tree, owned by this screen.
    int objects = 0;
    ForEachStoredObject(*screen->root, [&](Cobjects& object) {
      ++objects;
      EXPECT_EQ(object.Owner(), screen) << object.name;
    });
    EXPECT_EQ(objects, words.objects);
  }
}

TEST(ContentScreens, TheBuilderTakesItsScreenWithAControlForEveryField) {
  ScreenList screens;
  screens.folder = (kContent / "HAPS").string() + "/";
  CHbuilder builder(screens);
  ASSERT_EQ(FindHap(screens, CHbuilder::kScreenName), &builder);
  ASSERT_NE(builder.root, nullptr);
  Cobjects* workArea = builder.WorkArea();
  ASSERT_NE(workArea, nullptr);
  // The pick pane lies over the work area and covers it.
  Cobjects* pane = builder.root->FindByName("PICKPANE", kUnlimitedDepth);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->parent, workArea->parent);
  EXPECT_EQ(pane->PreviousSibling(), workArea);
  EXPECT_EQ(pane->GetScreenRect(), workArea->GetScreenRect());
  for (const char* load : {"LOAD2", "LOAD3", "LOAD4"})
    EXPECT_NE(dynamic_cast<Cobedit*>(builder.root->FindByName(load, kUnlimitedDepth)), nullptr) << load;

  std::set<int32_t> shown, acted;
  builder.root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& object) {
    EXPECT_EQ(object.Owner(), &builder);
    if (object.data != 0) shown.insert(object.data);
    if (object.action != 0) acted.insert(object.action);
  });
  for (int32_t id = 1; id <= builder_id::kMessage; ++id) {
    if (id == 2 || id == 9 || id == 17 || id == 18 || id == 19 || id == 24 || (id >= 37 && id <= 39) ||
        (id >= 57 && id <= 60))
      continue;  // ids no field or command uses
    EXPECT_TRUE(shown.count(id) != 0 || acted.count(id) != 0) << "no control for id " << id;
  }
}

TEST_F(ContentTables, TheTextFilesLoadIntoTheirTables) {
  ASSERT_EQ(Load("Variables", true, nullptr, ".INI", section_slot::kLocalize), kResultOk);
  EXPECT_EQ(texts.monthsinyearl[0], "January");
  EXPECT_EQ(texts.monthsinyearl[11], "December");
  EXPECT_EQ(texts.yesnocap[1], "No");
  // The join check's lines, read from among the empty entries of their list.
  EXPECT_FALSE(texts.localphrases[kJoinCheckNoticePhrase].empty());
  EXPECT_FALSE(JoinCheckTexts(texts).versionMismatch.empty());
  EXPECT_NE(JoinCheckTexts(texts).fileMismatch.find("%s"), std::string::npos);
  EXPECT_TRUE(texts.localphrases[kJoinCheckNoticePhrase - 1].empty());
  EXPECT_EQ(texts.tradeitems[kTradeItemMoney], "Money");
  // Every product (rows 0..10) has a name: the daily state report, the news and the offers show them.
  for (size_t product = 0; product < 11; ++product)
    EXPECT_FALSE(texts.products[product].empty()) << "product " << product;
  ASSERT_EQ(Load("LocalText-GUI", true), kResultOk);
  EXPECT_EQ(tables.hotkeyTexts[0].texts[1], "Quit");
  ASSERT_EQ(Load("Tipofday", true), kResultOk);
  int tips = 0;
  for (const TipOfDayRow& tip : tables.tipsOfDay) {
    if (tip.values[0] == 0) continue;
    ++tips;
    EXPECT_FALSE(tip.title.empty());
    EXPECT_FALSE(tip.text.empty());
  }
  EXPECT_GT(tips, 0);
  ASSERT_EQ(Load("LocalText-START", true), kResultOk);
  EXPECT_FALSE(tables.fileTexts.empty());
}

// The map menus' entries (with the styles): each names a row screen that exists and an action; the
// hex menu (1) offers the zone's and the theatre's settings.
TEST_F(ContentTables, EveryMapMenuEntryHasItsRowScreenAndAnAction) {
  ASSERT_EQ(Load("Styles", false), kResultOk);
  ScreenList screens;
  screens.folder = (kContent / "HAPS").string() + "/";
  std::set<int32_t> hexMenuValues;
  int entries = 0;
  for (const MenuMapRow& entry : tables.menuMap) {
    if (entry.values[MenuMapRow::kMenu] == 0) continue;
    ++entries;
    SCOPED_TRACE(entry.name);
    EXPECT_NE(FindHap(screens, entry.name), nullptr);
    EXPECT_NE(entry.values[MenuMapRow::kAction], 0);
    EXPECT_FALSE(entry.text.empty());
    if (entry.values[MenuMapRow::kMenu] == 1 && entry.values[MenuMapRow::kAction] == 2173)
      hexMenuValues.insert(entry.values[MenuMapRow::kActionValue]);
  }
  EXPECT_GT(entries, 0);
  EXPECT_EQ(hexMenuValues, (std::set<int32_t>{0, 1}));
}

// A hot key's text is the object text its action runs with, which names the screens to open first
// (action 1) or the popup to open (action 12): the hot keys that open nothing carry none
// (tests/content/screen_names_test.cpp checks the rest).
TEST_F(ContentTables, HotKeysServeEveryScreenClassAndTheirTextsNameScreensOnly) {
  ASSERT_EQ(Load("Hotkeys", false), kResultOk);
  std::set<int> screenClasses;
  int withText = 0;
  for (int screenClass = 0; screenClass < kHotkeyScreenClasses; ++screenClass) {
    for (int modifier = 0; modifier < kHotkeyModifierStates; ++modifier) {
      for (int key = 0; key < 256; ++key) {
        const HotkeyEntry& entry = tables.hotkeys[static_cast<size_t>(HotkeyIndex(screenClass, modifier, key))];
        if (entry.actionId == 0) continue;
        screenClasses.insert(screenClass);
        if (!entry.text.empty()) {
          ++withText;
          EXPECT_TRUE(entry.actionId == 1 || entry.actionId == 12)
              << "the text of a hot key with an action of its own: " << entry.text;
        }
      }
    }
  }
  EXPECT_EQ(screenClasses, (std::set<int>{0, 1, 2}));  // the game, the map editor and the main menu
  EXPECT_EQ(withText, 3);  // Ctrl+B in the main menu and the map editor, the console's key in game
}

// In game the digits work the hot-key groups: 1 to 9 groups 1 to 9, 0 group 10; the digit selects
// (1154), Shift adds (1155), Ctrl puts the selection on it (1156), Ctrl+Shift adds to it (1157).
TEST_F(ContentTables, TheDigitsWorkTheHotKeyGroupsInGame) {
  ASSERT_EQ(Load("Hotkeys", false), kResultOk);
  constexpr int kGame = 0;
  const std::pair<int, int32_t> uses[] = {{0, 1154}, {2, 1155}, {1, 1156}, {4, 1157}};  // modifier, action
  for (const auto& [modifier, action] : uses)
    for (int digit = 0; digit <= 9; ++digit) {
      const HotkeyEntry& entry = tables.hotkeys[static_cast<size_t>(HotkeyIndex(kGame, modifier, '0' + digit))];
      EXPECT_EQ(entry.actionId, action) << "modifier " << modifier << ", digit " << digit;
      EXPECT_EQ(entry.arguments[0], digit == 0 ? 10 : digit) << "modifier " << modifier << ", digit " << digit;
    }
}

// The sheet file of a texture number, as the interface sheet table names it.
fs::path SheetFile(int textureNumber) {
  static constexpr char kSuffixes[] = "0123456789ABCDEFGHIJKLMNOPQR";
  if (textureNumber >= 28) return kContent / "GRAPHICS" / ("FLAGBITS" + std::to_string(textureNumber - 28) + ".PNG");
  const std::string file = std::string("VTBITS") + kSuffixes[textureNumber] + ".PNG";
  if (textureNumber == 3 || textureNumber == 5) return kContent / "Localize" / "LOCALEN" / "GRAPHICS" / file;
  return kContent / "GRAPHICS" / file;
}

bool CellInside(const int32_t (&cell)[4], const PngHeader& sheet) {
  return cell[0] >= 0 && cell[1] >= 0 && cell[0] < cell[2] && cell[1] < cell[3] &&
         static_cast<uint32_t>(cell[2]) <= sheet.width && static_cast<uint32_t>(cell[3]) <= sheet.height;
}

TEST_F(ContentTables, EveryStyleAScreenNamesExistsWithItsFontAndSheetCells) {
  ASSERT_EQ(Load("Styles", false), kResultOk);
  ASSERT_EQ(Load("FONTINFO", true, "FONTS\\", ".FONT"), kResultOk);

  // The framed look cuts its cells out of sheet 0 at fixed places.
  PngHeader mainSheet;
  ASSERT_TRUE(ReadPngHeader(SheetFile(0), mainSheet));
  EXPECT_TRUE(CellInside({6, 390, 70, 406}, mainSheet));
  EXPECT_TRUE(CellInside({78, 390, 142, 406}, mainSheet));

  std::set<int32_t> styles, bitmapStyles{1};  // bitmap style 1 shades dimmed objects
  ScreenList screens;
  screens.folder = (kContent / "HAPS").string() + "/";
  for (const std::string& name : ScreenNames()) {
    CHap* screen = FindHap(screens, name);
    ASSERT_NE(screen, nullptr) << name;
    ForEachStoredObject(*screen->root, [&](Cobjects& object) {
      styles.insert(object.style);
      if (auto* picture = dynamic_cast<Cobddbitmap*>(&object)) {
        for (int32_t layer : picture->bitmapStyles) {
          if (layer != 0) bitmapStyles.insert(layer);
        }
      }
    });
  }
  for (int32_t number : styles) {
    ASSERT_TRUE(number >= 0 && number < kObjectStyleCount) << number;
    const ObStyle& style = tables.objectStyles[static_cast<size_t>(number)];
    // A filled row draws something: a kind of its own, a fill, or a frame (the tutorial's highlight).
    EXPECT_TRUE(style.kind != 0 || (style.backgroundOff >> 24) != 0 || style.frameWidthOff != 0)
        << "style " << number << " is an empty row";
    EXPECT_NE(tables.fonts[static_cast<size_t>(style.fontNumber)], nullptr) << "style " << number;
  }
  for (int32_t number : bitmapStyles) {
    ASSERT_TRUE(number > 0 && number < kBitmapStyleCount) << number;
    const BitmapStyle& picture = tables.bitmapStyles[static_cast<size_t>(number)];
    PngHeader sheet;
    ASSERT_TRUE(ReadPngHeader(SheetFile(picture.textureNumber), sheet)) << "bitmap style " << number;
    EXPECT_TRUE(CellInside(picture.normalCell, sheet)) << "bitmap style " << number;
    // A strip's last frame lies inside the sheet too.
    const int32_t frames = std::max<int32_t>(picture.frameCount, 1);
    const int32_t perRow = picture.framesPerRow != 0 ? picture.framesPerRow : frames;
    const int32_t width = picture.normalCell[2] - picture.normalCell[0] + 2;
    const int32_t height = picture.normalCell[3] - picture.normalCell[1] + 2;
    const int32_t dx = (frames - 1) % perRow * width, dy = (frames - 1) / perRow * height;
    const int32_t last[4] = {picture.normalCell[0] + dx, picture.normalCell[1] + dy, picture.normalCell[2] + dx,
                             picture.normalCell[3] + dy};
    EXPECT_TRUE(CellInside(last, sheet)) << "bitmap style " << number;
  }
}

// An ARGB fill laid over an opaque colour.
uint32_t Over(uint32_t fill, uint32_t under) {
  const uint32_t alpha = fill >> 24;
  uint32_t out = 0;
  for (int shift : {0, 8, 16})
    out |= (((fill >> shift & 0xFF) * alpha + (under >> shift & 0xFF) * (255 - alpha)) / 255) << shift;
  return out;
}

// A list's rows read in every state: off, picked, under the pointer, and picked under the pointer
// (where the hover colour is OR-ed into the fill), laid over the panel the lists stand on.
TEST_F(ContentTables, ListRowsReadInEveryState) {
  ASSERT_EQ(Load("Styles", false), kResultOk);
  const ObStyle& backdrop = tables.objectStyles[2];
  const ObStyle& panel = tables.objectStyles[1];
  const uint32_t under = Over(panel.backgroundOff, backdrop.backgroundOff & 0xFFFFFF);
  const ObStyle& rows = tables.objectStyles[11];
  for (const bool picked : {false, true}) {
    for (const bool pointed : {false, true}) {
      SCOPED_TRACE(testing::Message() << (picked ? "picked" : "not picked") << (pointed ? ", pointed at" : ""));
      Cobjects row;
      row.flags = object_flags::kHighlight;
      if (picked) row.state |= object_state::kOn;
      if (pointed) row.state |= object_state::kPressed;
      const uint32_t text = (picked ? rows.textColourOn : rows.textColourOff) & 0xFFFFFF;
      EXPECT_GE(Contrast(text, Over(FillColour(row, rows), under)), kReadableContrast);
    }
  }
}

}  // namespace content_test
