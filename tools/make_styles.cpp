// Writes the interface's style file "INI\\Styles.CSV" (object styles and bitmap styles) and the
// hot-key file "INI\\Hotkeys.CSV" through the section writer.
#include <cstdio>
#include <vector>

#include "data/data_writer.h"
#include "data/schema_writer.h"
#include "gui/hotkey_table.h"
#include "gui/interface_sections.h"
#include "gui/object_style.h"
#include "screens/menu_map_row.h"
#include "support/content_output.h"
#include "support/interface_layout.h"
#include "support/map_menu_entries.h"
#include "support/section_schemas.h"

namespace {

using namespace layout;

// A signed frame width as the style table stores it (a negative width frames inside the rectangle).
constexpr uint8_t Width(int8_t width) { return static_cast<uint8_t>(width); }

struct StyleRow {
  int32_t number;
  ObStyle style;
};

// Colours are ARGB; text colours are RGB (drawn opaque). Bitmap styles tint with the background
// colours, so the picture styles use white.
std::vector<ObStyle> ObjectStyles() {
  std::vector<ObStyle> styles(style::kCount);
  auto set = [&](int32_t number, ObStyle row) { styles[static_cast<size_t>(number)] = row; };
  // Nothing drawn: no fill, no frame.
  set(style::kNone, {.kind = 1, .textColourOff = 0xE0E6EC, .textColourOn = 0xFFD27A});
  set(style::kPanel, {.kind = 0, .frameWidthOff = Width(-1), .frameWidthOn = Width(-1), .backgroundOff = 0xC0141C26,
                      .backgroundOn = 0xC0141C26, .hoverColour = 0xC0141C26, .frameColourOff = 0xFF5A6E82,
                      .frameColourOn = 0xFF5A6E82, .frameColourHover = 0xFF5A6E82, .textColourOff = 0xE0E6EC,
                      .textColourOn = 0xE0E6EC, .fontNumber = font::kBody});
  set(style::kBackdrop, {.kind = 0, .backgroundOff = 0xFF0E151D, .backgroundOn = 0xFF0E151D,
                         .hoverColour = 0xFF0E151D, .textColourOff = 0xE0E6EC, .fontNumber = font::kBody});
  set(style::kText, {.kind = 1, .textColourOff = 0xE0E6EC, .textColourOn = 0xFFD27A, .fontNumber = font::kBody});
  set(style::kTitle, {.kind = 1, .textColourOff = 0xF0C860, .textColourOn = 0xF0C860, .fontNumber = font::kHeading});
  set(style::kHeading, {.kind = 1, .textColourOff = 0xC8D8E8, .textColourOn = 0xC8D8E8, .fontNumber = font::kTitle});
  set(style::kPicture, {.kind = 1, .backgroundOff = 0xFFFFFFFF, .backgroundOn = 0xFFFFFFFF,
                        .hoverColour = 0xFFFFFFFF, .fontNumber = font::kBody});
  set(style::kMinimapPicture, {.kind = 1, .backgroundOff = 0xFFFFFFFF, .backgroundOn = 0xFFFFFFFF,
                               .hoverColour = 0xFFFFFFFF, .fontNumber = font::kBody});
  set(style::kMinimapView, {.kind = 0, .frameWidthOff = Width(-1), .frameWidthOn = Width(-1),
                            .frameColourOff = 0xFFF0F0F0, .frameColourOn = 0xFFF0F0F0,
                            .frameColourHover = 0xFFFFFFFF, .fontNumber = font::kBody});
  // The tutorial's highlight: a thick gold frame round what the current step points at, no fill.
  set(style::kHighlight, {.kind = 0, .frameWidthOff = Width(-3), .frameWidthOn = Width(-3),
                          .frameColourOff = 0xFFF0C040, .frameColourOn = 0xFFFFE080,
                          .frameColourHover = 0xFFFFE080, .fontNumber = font::kBody});
  // The framed look tints its frame cells: grey-blue while off, gold while on, white under the pointer.
  set(style::kButton, {.kind = 0, .frameWidthOff = Width(-2), .frameWidthOn = Width(-2),
                       .backgroundOff = 0xFFB4C2D0, .backgroundOn = 0xFFE8BE64, .hoverColour = 0xFFFFFFFF,
                       .frameColourOff = 0xFF3C4A58, .frameColourOn = 0xFF806020, .frameColourHover = 0xFFFFFFFF,
                       .textColourOff = 0xF4F6F8, .textColourOn = 0x1A1A1A, .fontNumber = font::kBold});
  set(style::kWindow, {.kind = 0, .frameWidthOff = Width(-2), .frameWidthOn = Width(-2), .backgroundOff = 0xF41A232D,
                       .backgroundOn = 0xF41A232D, .hoverColour = 0xF41A232D, .frameColourOff = 0xFFC8A050,
                       .frameColourOn = 0xFFC8A050, .frameColourHover = 0xFFC8A050, .textColourOff = 0xE0E6EC,
                       .textColourOn = 0xE0E6EC, .fontNumber = font::kBody});
  set(style::kSmallText, {.kind = 1, .textColourOff = 0xA8B4C0, .textColourOn = 0xFFD27A, .fontNumber = font::kSmall});
  set(style::kToolTip, {.kind = 0, .frameWidthOff = Width(-1), .frameWidthOn = Width(-1), .backgroundOff = 0xF8FFF4D0,
                        .backgroundOn = 0xF8FFF4D0, .hoverColour = 0xF8FFF4D0, .frameColourOff = 0xFF4A3A18,
                        .frameColourOn = 0xFF4A3A18, .frameColourHover = 0xFF4A3A18, .textColourOff = 0x202020,
                        .textColourOn = 0x202020, .fontNumber = font::kSmall});
  // A row under the pointer adds the hover colour's bits to its fill: the hover colour's lie within
  // the picked colour's, so a picked row under the pointer keeps its blue and its white text reads.
  set(style::kListRow, {.kind = 0, .backgroundOff = 0x00000000, .backgroundOn = 0xC0305070, .hoverColour = 0x60304050,
                        .textColourOff = 0xD8E0E8, .textColourOn = 0xFFFFFF, .fontNumber = font::kBody});
  // Chat lines over the map: each on a dark strip, so that they read over any terrain.
  set(style::kChatText, {.kind = 0, .backgroundOff = 0xB00C131A, .backgroundOn = 0xB00C131A, .hoverColour = 0xB00C131A,
                         .textColourOff = 0xD8F0D8, .textColourOn = 0xD8F0D8, .fontNumber = font::kChat});
  set(style::kIconButton, {.kind = 1, .backgroundOff = 0xFFC8D2DC, .backgroundOn = 0xFFFFD27A,
                           .hoverColour = 0xFFFFFFFF, .fontNumber = font::kBody});
  set(style::kTitleBar, {.kind = 0, .frameWidthOff = Width(-1), .frameWidthOn = Width(-1), .backgroundOff = 0xFF202C38,
                         .backgroundOn = 0xFF202C38, .hoverColour = 0xFF202C38, .frameColourOff = 0xFF8090A0,
                         .frameColourOn = 0xFF8090A0, .frameColourHover = 0xFF8090A0, .textColourOff = 0xF0F0F0,
                         .textColourOn = 0xF0F0F0, .fontNumber = font::kBold});
  set(style::kToolTipText, {.kind = 1, .textColourOff = 0x202020, .textColourOn = 0x202020, .fontNumber = font::kSmall});
  set(style::kEdit, {.kind = 0, .frameWidthOff = Width(-1), .frameWidthOn = Width(-1), .backgroundOff = 0xFF0A1016,
                     .backgroundOn = 0xFF0A1016, .hoverColour = 0xFF0A1016, .frameColourOff = 0xFF50606C,
                     .frameColourOn = 0xFFC8A050, .frameColourHover = 0xFF50606C, .textColourOff = 0xFFFFFF,
                     .textColourOn = 0xFFFFFF, .fontNumber = font::kBody});
  set(style::kList, {.kind = 0, .frameWidthOff = Width(-1), .frameWidthOn = Width(-1), .backgroundOff = 0xE00C131A,
                     .backgroundOn = 0xE00C131A, .hoverColour = 0xE00C131A, .frameColourOff = 0xFF50606C,
                     .frameColourOn = 0xFF50606C, .frameColourHover = 0xFF50606C, .textColourOff = 0xD8E0E8,
                     .textColourOn = 0xFFFFFF, .fontNumber = font::kSmall});
  set(style::kScroll, {.kind = 0, .backgroundOff = 0xFF1A242E, .backgroundOn = 0xFF1A242E, .hoverColour = 0xFF1A242E,
                       .fontNumber = font::kBody});
  // Slide bars: a filled bar shows its level in its frame colour, gold, lighter under the pointer.
  set(style::kSlide, {.kind = 1, .backgroundOff = 0xFFFFFFFF, .backgroundOn = 0xFFFFD27A, .hoverColour = 0xFFFFFFFF,
                      .frameColourOff = 0xFFC8A050, .frameColourOn = 0xFFFFD27A, .frameColourHover = 0xFFFFE080,
                      .fontNumber = font::kBody});
  set(style::kWords, {.kind = 1, .textColourOff = 0xE0E6EC, .textColourOn = 0xE0E6EC, .fontNumber = font::kBody});
  // The level histogram's bars, from the lowest level to the highest: the slide bar's look, its
  // level shown in the level's colour.
  constexpr uint32_t kLevelColours[style::kLevelBars] = {0xFFB04030, 0xFFD08030, 0xFFD0C040, 0xFF70B050, 0xFF4090D0};
  for (int32_t level = 0; level < style::kLevelBars; ++level) {
    ObStyle bar = styles[style::kSlide];
    bar.frameColourOff = bar.frameColourOn = kLevelColours[level];
    set(style::kFirstLevelBar + level, bar);
  }
  return styles;
}

BitmapStyle Picture(uint8_t sheetNumber, Cell normal, Cell on = {}, Cell highlight = {}) {
  BitmapStyle row;
  row.textureNumber = sheetNumber;
  auto put = [](int32_t (&to)[4], Cell from) { to[0] = from.left, to[1] = from.top, to[2] = from.right, to[3] = from.bottom; };
  put(row.normalCell, normal);
  put(row.onCell, on);
  put(row.highlightCell, highlight);
  return row;
}

std::vector<BitmapStyle> BitmapStyles() {
  std::vector<BitmapStyle> rows(bitmap::kCount);
  auto set = [&](int32_t number, BitmapStyle row) { rows[static_cast<size_t>(number)] = row; };
  set(bitmap::kShading, Picture(sheet::kMain, cell::kShading));
  set(bitmap::kEmblem, Picture(sheet::kMain, cell::kEmblem));
  set(bitmap::kArrowUp, Picture(sheet::kMain, cell::kArrowUp, cell::kArrowUpOn));
  set(bitmap::kArrowDown, Picture(sheet::kMain, cell::kArrowDown, cell::kArrowDownOn));
  set(bitmap::kClose, Picture(sheet::kMain, cell::kClose, {}, cell::kCloseHover));
  set(bitmap::kCheck, Picture(sheet::kMain, cell::kCheckOff, cell::kCheckOn));
  set(bitmap::kTrack, Picture(sheet::kMain, cell::kTrack));
  set(bitmap::kThumb, Picture(sheet::kMain, cell::kThumb));
  set(bitmap::kTitleLogo, Picture(sheet::kTitles, cell::kTitleLogo));
  set(bitmap::kVictoryBanner, Picture(sheet::kBanners, cell::kVictoryBanner));
  set(bitmap::kDefeatBanner, Picture(sheet::kBanners, cell::kDefeatBanner));
  for (int32_t i = 0; i < cell::kFlagCount; ++i) set(bitmap::kFirstFlag + i, Picture(sheet::kFlags, cell::Flag(i)));
  // The first flag's style is also the strip of every flag: a region's picture shows the frame of
  // its "flagnum".
  BitmapStyle flags = Picture(sheet::kFlags, cell::Flag(0));
  flags.frameCount = cell::kFlagCount;
  flags.framesPerRow = cell::kFlagsPerRow;
  set(bitmap::kFirstFlag, flags);
  set(bitmap::kMail, Picture(sheet::kMain, cell::kMail));
  set(bitmap::kChat, Picture(sheet::kMain, cell::kChat));
  set(bitmap::kGlobe, Picture(sheet::kMain, cell::kGlobe));
  set(bitmap::kBallot, Picture(sheet::kMain, cell::kBallot));
  set(bitmap::kCrown, Picture(sheet::kMain, cell::kCrown));
  BitmapStyle spinner = Picture(sheet::kMain, cell::kSpinner);
  spinner.frameCount = cell::kSpinnerFrames;
  spinner.framesPerRow = cell::kSpinnerFrames;
  set(bitmap::kSpinner, spinner);
  BitmapStyle chips = Picture(sheet::kMain, cell::kProductChip);
  chips.frameCount = cell::kProductChips;
  chips.framesPerRow = cell::kProductChips;
  set(bitmap::kProductChips, chips);
  return rows;
}

bool WriteStyles(const SectionSchemas& catalogue) {
  CDataWriter writer;
  if (writer.Create("Styles", "INI\\", ".CSV") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  out.WriteHeader(section_slot::kObStyles, 0);
  for (const ObStyle& row : ObjectStyles()) out.WriteRecordLine(section_slot::kObStyles, &row);
  out.WriteHeader(section_slot::kBitmaps, 0);
  for (const BitmapStyle& row : BitmapStyles()) out.WriteRecordLine(section_slot::kBitmaps, &row);
  // The map menus' entries, rows 0, 1, ... and their words.
  std::vector<MenuMapRow> entries;
  for (const MapMenuEntry& entry : MapMenuEntries()) {
    MenuMapRow& row = entries.emplace_back();
    row.name = entry.row;
    row.values[MenuMapRow::kMenu] = entry.menu;
    row.values[MenuMapRow::kAction] = entry.action;
    row.values[MenuMapRow::kActionValue] = entry.value;
    row.flags = entry.flags;
    row.text = entry.text;
  }
  out.WriteHeader(section_slot::kMenuMap, 0);
  for (size_t i = 0; i < entries.size(); ++i)
    out.WriteRecordLine(section_slot::kMenuMap, &entries[i], static_cast<int32_t>(i));
  out.WriteHeader(section_slot::kMenuMapText, 0);
  for (size_t i = 0; i < entries.size(); ++i)
    out.WriteRecordLine(section_slot::kMenuMapText, &entries[i], static_cast<int32_t>(i));
  return writer.Close() == kResultOk;
}

// Windows virtual-key codes that the hot keys use.
namespace vk {
constexpr int kReturn = 0x0D, kEscape = 0x1B, kSpace = 0x20, kHome = 0x24, kDelete = 0x2E, kB = 0x42, kF = 0x46,
              kS = 0x53, kAdd = 0x6B, kSubtract = 0x6D, kF1 = 0x70, kF10 = 0x79, kPlus = 0xBB, kMinus = 0xBD,
              kBackQuote = 0xC0;
}
namespace screen_class {
constexpr int kGame = 0, kMapEditor = 1, kMainMenu = 2;
}
namespace modifier {
constexpr int kNone = 0, kCtrl = 1, kShift = 2, kCtrlShift = 4;
}

// A hot key runs its action as a click on an object would: with the row's value as the object's
// value, and with its text as the object's own text, which names the screens the action opens
// first. A text that names no screen would be looked for as one, so only Ctrl+B (the screens it
// opens) and the console's key (the popup it opens) have one.
struct HotkeyRow {
  int key;
  int screenClass;
  int modifier;
  int32_t actionId;
  int32_t value = 0;
  const char* screens = "";
};

constexpr int32_t kFirstTutorialChapter = 1;

constexpr HotkeyRow kHotkeys[] = {
    {vk::kEscape, screen_class::kMainMenu, modifier::kNone, action::kQuitByMode},
    {vk::kF1, screen_class::kMainMenu, modifier::kNone, action::kTutorial, kFirstTutorialChapter},
    {vk::kF10, screen_class::kMainMenu, modifier::kNone, action::kOptions},
    {vk::kEscape, screen_class::kGame, modifier::kNone, action::kQuitPopup},
    {vk::kF10, screen_class::kGame, modifier::kNone, action::kOptions},
    {vk::kReturn, screen_class::kGame, modifier::kNone, action::kChatPopup},
    {vk::kS, screen_class::kGame, modifier::kCtrl, action::kQuickSave},
    {vk::kBackQuote, screen_class::kGame, modifier::kNone, action::kOpenPopupByText, 0, "POP_CONSOLE"},
    // The map's camera: zoom in and out (both plus and minus keys), the capital, the selected hex.
    {vk::kPlus, screen_class::kGame, modifier::kNone, action::kZoomIn},
    {vk::kPlus, screen_class::kGame, modifier::kShift, action::kZoomIn},  // "+" where it takes Shift
    {vk::kAdd, screen_class::kGame, modifier::kNone, action::kZoomIn},
    {vk::kMinus, screen_class::kGame, modifier::kNone, action::kZoomOut},
    {vk::kSubtract, screen_class::kGame, modifier::kNone, action::kZoomOut},
    {vk::kHome, screen_class::kGame, modifier::kNone, action::kCentreOnCapital},
    {vk::kSpace, screen_class::kGame, modifier::kNone, action::kCentreOnSelectedHex},
    {vk::kS, screen_class::kMapEditor, modifier::kCtrl, action::kSaveMap},
    {vk::kEscape, screen_class::kMapEditor, modifier::kNone, action::kQuitEditor},
    {vk::kDelete, screen_class::kMapEditor, modifier::kNone, action::kClearHex},
    {vk::kF, screen_class::kMapEditor, modifier::kCtrl, action::kFloodFill},
    {vk::kB, screen_class::kMainMenu, modifier::kCtrl, action::kOpenNamedScreens, 0, "BUILDERX"},
    {vk::kB, screen_class::kMapEditor, modifier::kCtrl, action::kOpenNamedScreens, 0, "BUILDERX"},
};

// The hot-key groups on the digit keys in game: 1 to 9 name groups 1 to 9 and 0 group 10. The digit
// selects its group, Shift+digit adds it to the selection, Ctrl+digit makes the selection the group,
// Ctrl+Shift+digit adds the selection to it.
std::vector<HotkeyRow> GroupKeys() {
  constexpr int kDigitZero = 0x30, kGroupOfZero = 10;
  constexpr struct {
    int modifier;
    int32_t action;
  } kUses[] = {{modifier::kNone, action::kSelectGroup},
               {modifier::kShift, action::kAddGroupToSelection},
               {modifier::kCtrl, action::kSelectionToGroup},
               {modifier::kCtrlShift, action::kAddSelectionToGroup}};
  std::vector<HotkeyRow> rows;
  for (const auto& use : kUses)
    for (int digit = 0; digit <= 9; ++digit)
      rows.push_back({kDigitZero + digit, screen_class::kGame, use.modifier, use.action,
                      digit == 0 ? kGroupOfZero : digit});
  return rows;
}

bool WriteHotkeys(const SectionSchemas& catalogue) {
  CDataWriter writer;
  if (writer.Create("Hotkeys", "INI\\", ".CSV") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  out.WriteHeader(section_slot::kHotkeys, 0);
  out.slot = section_slot::kHotkeys;
  std::vector<HotkeyRow> rows(std::begin(kHotkeys), std::end(kHotkeys));
  const std::vector<HotkeyRow> groupKeys = GroupKeys();
  rows.insert(rows.end(), groupKeys.begin(), groupKeys.end());
  for (const HotkeyRow& row : rows) {
    HotkeyEntry entry;
    entry.actionId = row.actionId;
    entry.arguments[0] = row.value;
    entry.text = row.screens;
    out.record = &entry;
    // The key, screen class and modifier lead the line; the entry's columns follow.
    writer.WriteInt(row.key);
    writer.WriteInt(row.screenClass);
    writer.WriteInt(row.modifier);
    out.WriteFields(catalogue.Fields(section_slot::kHotkeys).data());
    writer.EndLine();
  }
  return writer.Close() == kResultOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv) || PrepareOutputFile("INI\\Styles.CSV").empty()) return 1;
  const SectionRegistry& sections = GameSectionSchemas();
  if (!WriteStyles(sections)) {
    std::fprintf(stderr, "make_styles: cannot write INI\\Styles.CSV\n");
    return 1;
  }
  if (!WriteHotkeys(sections)) {
    std::fprintf(stderr, "make_styles: cannot write INI\\Hotkeys.CSV\n");
    return 1;
  }
  return 0;
}
