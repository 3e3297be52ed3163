/*
 * Produces seeds for font lists, interface tables, settings, news items and command lines, each
 * built in memory from fixed values and put through the matching writer. The section texts share
 * one registry, which has to be filled before a schema writer uses it, as it describes how the
 * records are laid out. Settings are the exception in their route: the store writes to disk
 * itself, so its file is made in a temporary folder and read back. News and command lines need no
 * registry and go straight from their encoder to the corpus.
 */
#include "interface_seeds.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "data/data_writer.h"
#include "data/section_registry.h"
#include "data/schema_writer.h"
#include "gfx/font_record.h"
#include "gui/hotkey_table.h"
#include "gui/interface_sections.h"
#include "gui/object_style.h"
#include "platform/settings_store.h"
#include "world/news_list.h"

namespace {

namespace fs = std::filesystem;

// The length comes from the string's size, so zero bytes inside a seed are kept. An existing seed
// is truncated first, so no tail of a longer one remains.
void Save(const fs::path& folder, const char* subject, const char* seed, const std::string& bytes) {
  fs::create_directories(folder / subject);
  std::ofstream(folder / subject / seed, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The explicit length of 3 keeps the closing zero byte, which a plain literal would lose on its
// way into a string.
std::string AsFile(const CDataWriter& writer) { return writer.Text() + std::string("\r\n\0", 3); }

// A font of the content's smallest image; its glyphs in a grid of 8 by 16 pixels.
FontRecord SeedFont(const char* image, float scale) {
  FontRecord record;
  record.fontName = "Seed";
  record.fontImage = image;
  record.fontHeight = 11;
  record.texWidth = 128;
  record.texHeight = 128;
  record.texScale = scale;
  // Only the 96 codes from 32 to 127 get a place; the others keep their initial rectangle. Sixteen
  // cells of 8 pixels fill the width of 128, and six rows of 16 take 96 of the 128 in height. Code
  // 65 is cell 33, so column 1 of row 2, at 8, 32.
  for (int code = 32; code < 128; ++code) {
    const int cell = code - 32;
    record.glyphs[static_cast<size_t>(code)] = {{static_cast<float>(cell % 16 * 8), static_cast<float>(cell / 16 * 16), 7, 14}};
  }
  record.glyphsRead = kGlyphCount;
  return record;
}

void FontListSeeds(const fs::path& folder, const SectionSchemas& sections) {
  // The second list covers an image used by two slots at different scales, next to a slot that
  // names another image.
  const struct {
    const char* name;
    std::vector<FontRecord> fonts;  // slots 0, 1, ...
  } lists[] = {{"one_font", {SeedFont("SANS8", 1.0f)}},
               {"shared_image", {SeedFont("SANS8", 1.0f), SeedFont("SANS8", 2.0f), SeedFont("MISSING", 1.0f)}}};
  for (const auto& list : lists) {
    CDataWriter writer;
    writer.CreateText();
    CSchemaWriter out(writer, sections);
    for (size_t slot = 0; slot < list.fonts.size(); ++slot) {
      out.WriteSection(section_slot::kFonts, static_cast<int32_t>(slot), &list.fonts[slot]);
      // The widths go under the same slot number as the font they belong to, one line for each
      // glyph of the table, including those without a place.
      out.WriteHeader(section_slot::kFontWidth, static_cast<int32_t>(slot));
      for (const GlyphRect& glyph : list.fonts[slot].glyphs) out.WriteRecordLine(section_slot::kFontWidth, &glyph);
    }
    Save(folder, "font_list", list.name, AsFile(writer));
  }
}

// A few object styles, bitmap styles and hot keys, as the style and hot-key files hold them.
void InterfaceTableSeeds(const fs::path& folder, const SectionSchemas& sections) {
  CDataWriter writer;
  writer.CreateText();
  CSchemaWriter out(writer, sections);
  // Only the named fields are set and the rest keep their defaults, so the two rows differ in how
  // much of a style they fill.
  const ObStyle styles[] = {
      {.kind = 1, .textColourOff = 0xE0E6EC, .textColourOn = 0xFFD27A},
      {.kind = 0, .frameWidthOff = 0xFF, .frameWidthOn = 2, .backgroundOff = 0xC0141C26, .backgroundOn = 0xFF202020,
       .hoverColour = 0x80FFFFFF, .frameColourOff = 0xFF5A6E82, .textColourOff = 0xFFFFFF, .fontNumber = 1},
  };
  out.WriteHeader(section_slot::kObStyles, 0);
  for (const ObStyle& style : styles) out.WriteRecordLine(section_slot::kObStyles, &style);
  BitmapStyle bitmaps[2];
  bitmaps[0] = {.textureNumber = 0, .normalCell = {0, 0, 32, 32}};
  bitmaps[1] = {.textureNumber = 1, .frameCount = 4, .framesPerRow = 2, .normalCell = {0, 32, 16, 48},
                .onCell = {16, 32, 32, 48}, .highlightCell = {32, 32, 48, 48}};
  out.WriteHeader(section_slot::kBitmaps, 0);
  for (const BitmapStyle& bitmap : bitmaps) out.WriteRecordLine(section_slot::kBitmaps, &bitmap);
  Save(folder, "interface_tables", "styles", AsFile(writer));

  // A second writer, so that the hot keys become a file of their own and do not follow the styles.
  CDataWriter keys;
  keys.CreateText();
  CSchemaWriter hotkeys(keys, sections);
  hotkeys.WriteHeader(section_slot::kHotkeys, 0);
  // The fields are written one row at a time further down, without WriteSection, so the slot and
  // the record are set by hand.
  hotkeys.slot = section_slot::kHotkeys;
  const struct {
    int key, screenClass, modifier;
    int32_t actionId;
    const char* text;
  } rows[] = {{27, 2, 0, 1600, "Quit"}, {66, 2, 1, 1620, "BUILDERX"}, {83, 0, 1, 1610, "Quick save"}};
  for (const auto& row : rows) {
    HotkeyEntry entry;
    entry.actionId = row.actionId;
    entry.text = row.text;
    // The entry lives for one pass of the loop, so the pointer is set anew for each row and its
    // fields are written before the pass ends.
    hotkeys.record = &entry;
    // The three numbers lead the line and are written directly; the schema's fields follow on the
    // same line, which EndLine closes.
    keys.WriteInt(row.key);
    keys.WriteInt(row.screenClass);
    keys.WriteInt(row.modifier);
    hotkeys.WriteFields(sections.Fields(section_slot::kHotkeys).data());
    keys.EndLine();
  }
  Save(folder, "interface_tables", "hotkeys", AsFile(keys));
}

// The user's key as the settings store writes it: texts and numbers.
void SettingsSeeds(const fs::path& folder) {
  const fs::path scratch = fs::temp_directory_path() / "vt-settings-seed";
  // Anything left from an earlier run is removed first, so that old values cannot end up in the
  // seed.
  fs::remove_all(scratch);
  platform::SettingsKey key;
  key.Create(scratch / "seed.settings");
  key.WriteText("Language File", "LOCALEN");
  // A quote, a backslash, a control byte and a byte above 127 in one text, to bring out how the
  // store writes characters that are not plain.
  key.WriteText("Player Name", "Quote \" and back\\slash \x01\xE9");
  key.WriteNumber("Gamerezx", 1024);
  key.WriteNumber("UseHWCursor", 0);
  // The file is read back while the key is still open, so the values must be on disk by now.
  key.Flush();
  std::ifstream in(scratch / "seed.settings", std::ios::binary);
  Save(folder, "settings", "user_key", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  fs::remove_all(scratch);
}

// A news item as system command 106 carries it: for region 2, of the content's first event, with
// its three texts.
void NewsSeeds(const fs::path& folder) {
  CNewsList item(1);
  item.rec.eventId = 2;
  item.rec.targetRegion = 2;
  item.rec.subject = 1;
  item.rec.level = 1;
  item.rec.importance = 20;
  item.rec.parameters[0] = 1;
  item.rec.parameters[1] = 2;
  item.rec.recipients[0][0] = 0x6;
  item.definitionText = "%s and %s sign a treaty";
  item.composedText = "Aven and Morrow sign a treaty";
  item.offerText = "Peace";
  const std::vector<uint8_t> payload = item.ToPayload();
  // The payload is binary; copying it by range keeps its zero bytes.
  Save(folder, "news", "treaty", std::string(payload.begin(), payload.end()));
  // No event and no texts are set here, which gives the counterpart with empty texts.
  CNewsList plain(2);
  plain.rec.targetRegion = 1;
  const std::vector<uint8_t> empty = plain.ToPayload();
  Save(folder, "news", "no_event", std::string(empty.begin(), empty.end()));
}

void CommandLineSeeds(const fs::path& folder) {
  // The game name holds spaces and a comma, yet has to stay one argument in the joined text.
  Save(folder, "command_line", "host",
       CommandLineText({"-window", "-host", "New Game, second", "-player", "Bob", "-port", "6112", "-nosound"}));
  Save(folder, "command_line", "client", CommandLineText({"-client", "192.168.0.7", "-player", "Ann", "-tcheck"}));
}

}  // namespace

void WriteInterfaceSeeds(const fs::path& folder) {
  SectionRegistry sections;
  RegisterInterfaceSections(sections);
  FontListSeeds(folder, sections);
  InterfaceTableSeeds(folder, sections);
  SettingsSeeds(folder);
  NewsSeeds(folder);
  CommandLineSeeds(folder);
}
