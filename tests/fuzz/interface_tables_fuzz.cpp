// The hot-key and style tables from outside ("Hotkeys" and "Styles" data files: "HOTKEYS",
// "HOTKEYSTEXT", "OBSTYLES", "BITMAPS"), read into the program's tables as the program reads them.
// Then every hot key is looked up as the GUI manager runs one, and an object of every style and
// every bitmap style is drawn on the null device, plain, framed and highlighted, with a text.
#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "data/section_registry.h"
#include "data/schema_section_reader.h"
#include "fuzz_graphics.h"
#include "fuzz_input.h"
#include "gui/interface_sections.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"

namespace {

// The tables these files fill, and those that grow with any interface section an input holds.
void EmptyTables(InterfaceTables& tables) {
  tables.objectStyles.assign(kObjectStyleCount, ObStyle{});
  tables.bitmapStyles.assign(kBitmapStyleCount, BitmapStyle{});
  tables.hotkeys.assign(kHotkeyEntryCount, HotkeyEntry{});
  tables.hotkeyTexts.assign(kHotkeyTextRows, HotkeyTextRow{});
  tables.guiTranslations.clear();
  tables.fileTexts.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  RunInContentFolder(argc, argv);
  SetUpNullGraphics();
  LoadContentStylesAndFonts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InterfaceTables& tables = UiTables();
  EmptyTables(tables);
  // The program's interface tables only: no world, options or screens.
  static const SectionRegistry& sections = [&]() -> const SectionRegistry& {
    static SectionRegistry registry;
    RegisterInterfaceSections(registry, {.tables = &tables});
    return registry;
  }();
  CDataReader reader;
  reader.OpenText(InputText(data, size));
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);

  Cobbox hotKey;
  for (int screenClass = 0; screenClass < kHotkeyScreenClasses; ++screenClass) {
    for (int modifier = 0; modifier < kHotkeyModifierStates; ++modifier) {
      for (int key = 0; key < 256; ++key) {
        const HotkeyEntry& entry = tables.hotkeys.at(static_cast<size_t>(HotkeyIndex(screenClass, modifier, key)));
        if (entry.actionId == 0) continue;
        hotKey.action = entry.actionId;
        hotKey.udef = entry.arguments[0];
        hotKey.SetUserText(entry.text);
        (void)hotKey.UserText();
      }
    }
  }

  for (int32_t style = -1; style <= static_cast<int32_t>(tables.objectStyles.size()); ++style) {
    for (uint32_t flags : {0u, object_flags::kFramedLook, object_flags::kHighlight | object_flags::kBarLook}) {
      Cobbox box;
      box.style = style;
      box.flags = flags;
      box.rect = {10, 10, 200, 40};
      box.Draw(nullptr);
      Cobstring text;
      text.style = style;
      text.flags = flags;
      text.rect = {10, 50, 200, 80};
      text.SetTexts("Style text|", nullptr, nullptr, 20, style & 7);
      text.Draw(nullptr);
    }
  }
  for (int32_t style = -1; style <= static_cast<int32_t>(tables.bitmapStyles.size()); ++style) {
    Cobddbitmap bitmap;
    bitmap.bitmapStyles = {style, style + 1};
    bitmap.currentFrame = static_cast<int16_t>(style % 5);
    bitmap.rect = {0, 0, 64, 64};
    bitmap.Draw(nullptr);
  }
  EndFuzzFrame();
  EmptyTables(tables);
  return 0;
}
