// The font list ("FONTINFO.FONT") from outside: its "FONTS" and "FONTWIDTH" records read into the
// tables, fonts made from them as the program makes them (their images from the content, shared
// between fonts that name the same one, their glyph tables built), then texts of every character
// measured and drawn with each font on the null device.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/data_reader.h"
#include "data/section_registry.h"
#include "data/schema_section_reader.h"
#include "fuzz_graphics.h"
#include "fuzz_input.h"
#include "gfx/font.h"
#include "gui/interface_sections.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  RunInContentFolder(argc, argv);  // the fonts' images
  SetUpNullGraphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InterfaceTables tables;
  SectionRegistry sections;
  RegisterInterfaceSections(sections, {.tables = &tables});
  CDataReader reader;
  reader.OpenText(InputText(data, size));
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);

  FontTable fonts{};
  MakeFontsFromRecords(tables.fonts, fonts);
  std::string every;
  for (int code = 255; code >= 1; --code) every += static_cast<char>(code);
  for (CFont* font : fonts) {
    if (font == nullptr) continue;
    font->CreateVertexBuffer();
    int width = 0, height = 0;
    font->MeasureText(every.c_str(), &width, &height);
    platform::Rect rect{10, 10, 600, 400};
    font->DrawText(every.c_str(), &rect, text_flags::kCentre | text_flags::kMiddle, 0xFFFFFFFFu, 3);
    rect = {0, 0, 40, 12};
    font->DrawText("Aa|Zz\n\xB6w", &rect, text_flags::kRight, 0xFF00FF00u, -1);
    font->DrawTextRun(-5.0f, 700.0f, 0xFFFFFFFFu, every.c_str(), static_cast<int>(every.size()));
    font->ImageOwner().FlushBatch();
  }
  EndFuzzFrame();
  for (CFont*& font : fonts) {
    delete font;
    font = nullptr;
  }
  return 0;
}
