/*
 * Connects the localised texts and the player's options to the section registry. BeginRecord picks
 * the block to fill by the reader's slot number, and EndSection copies the month names out of the
 * text block into the calendar's shared store.
 */
#include "data/data_sections.h"

#include "data/game_date.h"
#include "data/localized_texts.h"
#include "data/schema_reader.h"

namespace {

class DataSectionSupply : public SectionSupply {
 public:
  explicit DataSectionSupply(const DataSectionTargets& targets) : targets_(targets) {}

  void* BeginRecord(CSchemaReader& holder) override {
    switch (holder.slot) {
      case section_slot::kLocalize: return targets_.texts;
      case section_slot::kOptions: return targets_.options;
      default: return nullptr;
    }
  }

  void EndSection(CSchemaReader& holder) override {
    if (holder.slot != section_slot::kLocalize || targets_.texts == nullptr) return;
    // The calendar names its months with the localised lists.
    MonthNames& months = CalendarMonthNames();
    months.longNames = targets_.texts->monthsinyearl;
    months.shortNames = targets_.texts->monthsinyearsh;
  }

 private:
  DataSectionTargets targets_;
};

}  // namespace

void RegisterDataSections(SectionRegistry& registry, const DataSectionTargets& targets) {
  // The lambda holds its own copy of the targets because the default argument dies with this call;
  // the structures they point to must outlive the registration.
  registry.Register(DataSectionDefinitions(), [targets] { return std::make_unique<DataSectionSupply>(targets); });
}
