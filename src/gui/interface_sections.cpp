// Where the interface's sections find their records: screens and their objects, styles, fonts, hot
// keys, translations, menus, tips and the tutorial.
#include "gui/interface_sections.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "data/section_rows.h"
#include "gui/gui_object_factory.h"
#include "gui/interface_tables.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace {

using namespace section_rows;

// The row of an index read as the line's first column; an empty line fails.
template <typename Row>
Row* IndexedRow(CSchemaReader& holder, std::vector<Row>& table) {
  // The limits 0 and INT32_MAX leave the upper bound to the table's own size.
  return section_rows::RowOfFirstColumn(holder, table, 0, INT32_MAX, true);
}

// Fills records in two steps. BeginRecord chooses by slot where a line's columns go, and EndRecord
// does what has to wait until they are read. Screens, objects and tutorial steps are kept in
// members between the two calls, the last two owned here until they are handed over.
class InterfaceSectionSupply : public SectionSupply {
 public:
  explicit InterfaceSectionSupply(const InterfaceSectionTargets& targets) : targets_(targets) {}

  // Null means that the line gets no record: its target is missing, its number is out of range or
  // its slot is not handled here.
  void* BeginRecord(CSchemaReader& holder) override {
    const int32_t number = holder.sectionNumber;
    if (holder.slot == section_slot::kHaps || holder.slot == section_slot::kHapob) {
      if (targets_.screens == nullptr) return nullptr;
      if (holder.slot == section_slot::kHaps) {
        screen_ = targets_.screens->AddLoadedScreen();
        // The pointer travels on as void*, so it is cast to the HapRecord base first; a base can
        // lie at another address than the whole object.
        return static_cast<HapRecord*>(screen_);
      }
      object_ = CreateGuiObject(number);
      return object_.get();
    }
    if (targets_.tables == nullptr) return nullptr;
    InterfaceTables& tables = *targets_.tables;
    switch (holder.slot) {
      case section_slot::kObStyles:
        return NextRow(holder, tables.objectStyles);
      case section_slot::kBitmaps:
        return NextRow(holder, tables.bitmapStyles);
      case section_slot::kFonts: {
        if (!InRange(number, 0, kFontSlotCount - 1)) return nullptr;
        std::unique_ptr<FontRecord>& font = tables.fonts[static_cast<size_t>(number)];
        // A font number met again keeps its FontRecord, so the glyphs already read and pointers to
        // it stay valid.
        if (font == nullptr) font = std::make_unique<FontRecord>();
        return font.get();
      }
      case section_slot::kFontWidth: {
        if (!InRange(number, 0, kFontSlotCount - 1)) return nullptr;
        FontRecord* font = tables.fonts[static_cast<size_t>(number)].get();
        // Widths need a font that "FONTS" has already made. The first line finds recordIndex 0,
        // sets glyphsRead to 1, fills glyphs[0] and leaves recordIndex at 1.
        if (font == nullptr || !InRange(holder.recordIndex, 0, kGlyphCount - 1)) return nullptr;
        font->glyphsRead = holder.recordIndex + 1;
        return &font->glyphs[static_cast<size_t>(holder.recordIndex++)];
      }
      case section_slot::kHotkeys: {
        // These three columns are taken off the line in this order, before the key is checked. A
        // class or modifier out of range moves to the nearest limit (-1 becomes 0), but a key
        // outside 1..255 drops the line.
        const uint32_t key = holder.reader->ReadUnsigned(0);
        const int32_t screenClass = std::clamp(holder.reader->ReadInt(0), 0, kHotkeyScreenClasses - 1);
        const int32_t modifier = std::clamp(holder.reader->ReadInt(0), 0, kHotkeyModifierStates - 1);
        if (key < 1 || key > 255) return nullptr;
        return RowAt(tables.hotkeys, HotkeyIndex(screenClass, modifier, static_cast<int>(key)));
      }
      case section_slot::kHotkeysText:
        return IndexedRow(holder, tables.hotkeyTexts);
      case section_slot::kGuiTrans:
        tables.guiTranslationLoaded = true;
        // The returned address holds only until the next row is added, because a growing vector
        // moves its rows.
        return &tables.guiTranslations.emplace_back();
      case section_slot::kFileText:
        return &tables.fileTexts.emplace_back();
      case section_slot::kMenuMap:
      case section_slot::kMenuMapText:
        // Both sections share one table, so equal first columns meet in the same row and complete
        // each other.
        return IndexedRow(holder, tables.menuMap);
      case section_slot::kTipOfDay:
      case section_slot::kTipOfDayText:
        return IndexedRow(holder, tables.tipsOfDay);
      case section_slot::kTutorialText:
        return IndexedRow(holder, tables.tutorialTexts);
      case section_slot::kTutorial:
        // Chapter 0 is refused; chapters count from 1.
        if (!InRange(number, 1, kTutorialChapterCount - 1)) return nullptr;
        holder.reader->ReadInt(0);  // the first column is not part of the step
        tutorialStep_ = std::make_unique<CTutorial>();
        return tutorialStep_.get();
      default:
        return nullptr;
    }
  }

  // Relies on BeginRecord having returned a record for the same line: the targets are used without
  // another null check.
  void EndRecord(CSchemaReader& holder) override {
    switch (holder.slot) {
      case section_slot::kHaps:
        // Settling may hand back a different screen, so screen_ and the holder's record are both
        // renewed before the parent is resolved.
        screen_ = targets_.screens->SettleLoadedScreen(screen_);
        holder.record = static_cast<HapRecord*>(screen_);
        screen_->ResolveDefaultParent();
        break;
      case section_slot::kHapob:
        // The object finds its owner screen and its parent there.
        targets_.screens->AdoptLoadedObject(std::move(object_));
        break;
      case section_slot::kObStyles: {
        auto& style = *static_cast<ObStyle*>(holder.record);
        // The font itself is looked up when drawing: fonts are made after the styles are read and
        // are made again when the device or the language changes.
        if (style.fontNumber < 0 || style.fontNumber >= kFontSlotCount) style.fontNumber = 0;
        break;
      }
      case section_slot::kTutorial:
        targets_.tables->tutorial.Append(holder.sectionNumber, std::move(tutorialStep_));
        break;
      default:
        break;
    }
  }

 private:
  InterfaceSectionTargets targets_;
  std::unique_ptr<Cobjects> object_;
  CHap* screen_ = nullptr;  // the screen of this file's "HAPS" section
  std::unique_ptr<CTutorial> tutorialStep_;
};

}  // namespace

// The targets are copied into the factory, so the caller's struct may go, but the tables and
// screens it points to must outlive the supplies. A supply is made per factory call, with its own
// pending records.
void RegisterInterfaceSections(SectionRegistry& registry, const InterfaceSectionTargets& targets) {
  registry.Register(InterfaceSectionDefinitions(),
                    [targets] { return std::make_unique<InterfaceSectionSupply>(targets); });
}
