// Rasterises DejaVu Sans into the game's bitmap fonts: one PNG image per font slot under
// "Localize\\LOCALEN\\FONTS\\" and the font list "FONTINFO.FONT" beside them, written through the
// section writer so the game's reader reads it back. Usage: make_fonts [content root].
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "data/data_writer.h"
#include "data/schema_writer.h"
#include "gfx/font_record.h"
#include "gui/interface_sections.h"
#include "support/content_output.h"
#include "support/freetype_face.h"
#include "support/glyph_atlas.h"
#include "support/section_schemas.h"

namespace {

constexpr const char* kFontFolder = "Localize\\LOCALEN\\FONTS\\";
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

struct FontSlot {
  int slot;
  const char* fontFile;  // in the DejaVu folder
  const char* fontName;
  const char* image;     // file name without extension
  uint32_t pixelSize;
};

// The slots the screens' styles name; docs/content.md says what each is for.
constexpr FontSlot kFontSlots[] = {
    {0, "DejaVuSans.ttf", "DejaVu Sans 12", "SANS12", 12},
    {1, "DejaVuSans-Bold.ttf", "DejaVu Sans Bold 12", "SANSBOLD12", 12},
    {2, "DejaVuSans.ttf", "DejaVu Sans 10", "SANS10", 10},
    {3, "DejaVuSans.ttf", "DejaVu Sans 14", "SANS14", 14},
    {4, "DejaVuSans-Bold.ttf", "DejaVu Sans Bold 16", "SANSBOLD16", 16},
    {5, "DejaVuSans-Bold.ttf", "DejaVu Sans Bold 22", "SANSBOLD22", 22},
    {6, "DejaVuSans.ttf", "DejaVu Sans 8", "SANS8", 8},
};

// Rasterises one slot's face, saves its image and fills its record. False, with a message, on failure.
bool MakeFont(const FontSlot& slot, FontRecord& record) {
  const FreeTypeFace face(std::string(kDejaVuFolder) + slot.fontFile, slot.pixelSize);
  if (!face.Ok()) {
    std::fprintf(stderr, "make_fonts: cannot open %s%s\n", kDejaVuFolder, slot.fontFile);
    return false;
  }
  const std::optional<GlyphAtlas> atlas = BuildGlyphAtlas(face);
  if (!atlas) {
    std::fprintf(stderr, "make_fonts: the glyphs of %s do not fit one image\n", slot.fontName);
    return false;
  }
  if (!SavePng(atlas->image, std::string(kFontFolder) + slot.image + ".PNG")) return false;
  record.fontImage = slot.image;
  record.fontName = slot.fontName;
  record.fontHeight = static_cast<int32_t>(slot.pixelSize);
  record.texWidth = static_cast<int32_t>(atlas->image.width());
  record.texHeight = static_cast<int32_t>(atlas->image.height());
  record.glyphs = atlas->rects;
  return true;
}

// Each font's "FONTS" section and its "FONTWIDTH" section of 256 glyph rectangles.
bool WriteFontList(const FontRecord (&records)[std::size(kFontSlots)]) {
  if (PrepareOutputFile(std::string(kFontFolder) + "FONTINFO.FONT").empty()) return false;
  CDataWriter writer;
  if (writer.Create("FONTINFO", kFontFolder, ".FONT") != kResultOk) {
    std::fprintf(stderr, "make_fonts: cannot create the font list\n");
    return false;
  }
  const SectionRegistry& sections = GameSectionSchemas();
  CSchemaWriter out(writer, sections);
  for (size_t i = 0; i < std::size(kFontSlots); ++i) {
    out.WriteSection(section_slot::kFonts, kFontSlots[i].slot, &records[i]);
    out.WriteHeader(section_slot::kFontWidth, kFontSlots[i].slot);
    for (const GlyphRect& glyph : records[i].glyphs) out.WriteRecordLine(section_slot::kFontWidth, &glyph);
  }
  if (writer.Close() != kResultOk) {
    std::fprintf(stderr, "make_fonts: the font list could not be written\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  FontRecord records[std::size(kFontSlots)];
  for (size_t i = 0; i < std::size(kFontSlots); ++i) {
    if (!MakeFont(kFontSlots[i], records[i])) return 1;
  }
  return WriteFontList(records) ? 0 : 1;
}
