// Where the interface's sections find their records: the localised texts, screens and their
// objects, styles, fonts, hot keys, translations, menus, tips, the tutorial and the options.
#include <algorithm>

#include "data/data_reader.h"
#include "sim/simulation_tables.h"
#include "data/game_sections.h"
#include "data/schema_reader.h"
#include "gui/gui_object_factory.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace {

bool InRange(int32_t value, int32_t lowest, int32_t highest) { return value >= lowest && value <= highest; }

template <typename Row>
Row* RowAt(std::vector<Row>& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

// The row of an index read as the line's first column; an empty line fails.
template <typename Row>
Row* RowOfFirstColumn(CSchemaReader& holder, std::vector<Row>& table) {
  holder.recordIndex = holder.reader->ReadInt(-1);
  return RowAt(table, holder.recordIndex);
}

// The next row of a table filled in line order; a line past the table is refused.
template <typename Row>
Row* NextRow(CSchemaReader& holder, std::vector<Row>& table) {
  Row* row = RowAt(table, holder.recordIndex);
  if (row != nullptr) ++holder.recordIndex;
  return row;
}

}  // namespace

void* GameSections::BeginInterfaceRecord(CSchemaReader& holder) {
  if (holder.slot == section_slot::kOptions) return targets_.options;
  const int32_t number = holder.sectionNumber;
  if (holder.slot == section_slot::kHaps || holder.slot == section_slot::kHapob) {
    if (targets_.screens == nullptr) return nullptr;
    if (holder.slot == section_slot::kHaps) {
      screen_ = targets_.screens->AddLoadedScreen();
      return static_cast<HapRecord*>(screen_);
    }
    object_ = CreateGuiObject(number);
    return object_.get();
  }
  if (targets_.tables == nullptr) return nullptr;
  DataTables& tables = *targets_.tables;
  switch (holder.slot) {
    case section_slot::kLocalize:
      return &tables.texts;
    case section_slot::kObStyles:
      return NextRow(holder, tables.objectStyles);
    case section_slot::kBitmaps:
      return NextRow(holder, tables.bitmapStyles);
    case section_slot::kFonts: {
      if (!InRange(number, 0, kFontSlotCount - 1)) return nullptr;
      std::unique_ptr<FontRecord>& font = tables.fonts[static_cast<size_t>(number)];
      if (font == nullptr) font = std::make_unique<FontRecord>();
      return font.get();
    }
    case section_slot::kFontWidth: {
      if (!InRange(number, 0, kFontSlotCount - 1)) return nullptr;
      FontRecord* font = tables.fonts[static_cast<size_t>(number)].get();
      if (font == nullptr || !InRange(holder.recordIndex, 0, kGlyphCount - 1)) return nullptr;
      font->glyphsRead = holder.recordIndex + 1;
      return &font->glyphs[static_cast<size_t>(holder.recordIndex++)];
    }
    case section_slot::kHotkeys: {
      const uint32_t key = holder.reader->ReadUnsigned(0);
      const int32_t screenClass = std::clamp(holder.reader->ReadInt(0), 0, kHotkeyScreenClasses - 1);
      const int32_t modifier = std::clamp(holder.reader->ReadInt(0), 0, kHotkeyModifierStates - 1);
      if (key < 1 || key > 255) return nullptr;
      return RowAt(tables.hotkeys, HotkeyIndex(screenClass, modifier, static_cast<int>(key)));
    }
    case section_slot::kHotkeysText:
      return RowOfFirstColumn(holder, tables.hotkeyTexts);
    case section_slot::kGuiTrans:
      tables.guiTranslationLoaded = true;
      return &tables.guiTranslations.emplace_back();
    case section_slot::kFileText:
      return &tables.fileTexts.emplace_back();
    case section_slot::kMenuMap:
    case section_slot::kMenuMapText:
      return RowOfFirstColumn(holder, tables.menuMap);
    case section_slot::kTipOfDay:
    case section_slot::kTipOfDayText:
      return RowOfFirstColumn(holder, tables.tipsOfDay);
    case section_slot::kTutorialText:
      return RowOfFirstColumn(holder, tables.tutorialTexts);
    case section_slot::kTutorial:
      if (!InRange(number, 1, kTutorialChapterCount - 1)) return nullptr;
      holder.reader->ReadInt(0);  // the first column is not part of the step
      tutorialStep_ = std::make_unique<CTutorial>();
      return tutorialStep_.get();
    default:
      return nullptr;
  }
}
