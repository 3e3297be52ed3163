// Where the sections of the game-data tables beside the world (orders, cabinet and AI tables,
// technology effect texts) find their records.
#include "data/data_reader.h"
#include "sim/simulation_tables.h"
#include "data/game_sections.h"
#include "data/schema_reader.h"

namespace {

bool InRange(int32_t value, int32_t lowest, int32_t highest) { return value >= lowest && value <= highest; }

// The row of a first column that must lie within `lowest`..`highest` and the table; with
// `missingFails` an empty line reads -1 and fails.
template <typename Row>
Row* RowOfFirstColumn(CSchemaReader& holder, std::vector<Row>& table, int32_t lowest, int32_t highest,
                      bool missingFails) {
  holder.recordIndex = holder.reader->ReadInt(missingFails ? -1 : 0);
  if (!InRange(holder.recordIndex, lowest, highest) || static_cast<size_t>(holder.recordIndex) >= table.size())
    return nullptr;
  return &table[static_cast<size_t>(holder.recordIndex)];
}

// The next row of a table filled in line order; a line past the table is refused.
template <typename Row>
Row* NextRow(CSchemaReader& holder, std::vector<Row>& table) {
  if (holder.recordIndex < 0 || static_cast<size_t>(holder.recordIndex) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(holder.recordIndex++)];
}

}  // namespace

void* GameSections::BeginTableRecord(CSchemaReader& holder) {
  if (holder.slot == section_slot::kMap || holder.slot == section_slot::kSav) {
    oneText_ = OneText{};
    return &oneText_;
  }
  if (targets_.tables == nullptr) return nullptr;
  DataTables& tables = *targets_.tables;
  const int32_t number = holder.sectionNumber;
  switch (holder.slot) {
    case section_slot::kOrders:
    case section_slot::kOrdersText:
      return RowOfFirstColumn(holder, tables.orders, 0, kOrderDefinitionCount - 1, true);
    case section_slot::kCabPriorities:
    case section_slot::kCabPrioritiesText: {
      const int32_t group = holder.reader->ReadInt(0);
      const int32_t priority = holder.reader->ReadInt(0);
      if (!InRange(group, 0, kCabinetGroupCount - 1) || !InRange(priority, 1, kCabinetPriorityCount - 1))
        return nullptr;
      holder.sectionNumber = group;
      holder.recordIndex = priority;
      return &tables.cabinetPriorities[static_cast<size_t>(group * kCabinetPriorityCount + priority)];
    }
    case section_slot::kCabConcerns: {
      const int32_t column = holder.reader->ReadInt(0);
      if (!InRange(number, 0, kCabinetGroupCount - 1) || !InRange(column, 1, kCabinetPriorityCount - 1))
        return nullptr;
      return &tables.cabinetConcerns[static_cast<size_t>(number * kCabinetPriorityCount + column)];
    }
    case section_slot::kBuildSequence:
      return NextRow(holder, tables.buildSequences);
    case section_slot::kUnitWeighting:
      return NextRow(holder, tables.unitWeightings);
    case section_slot::kMissileWeighting:
      return NextRow(holder, tables.missileWeightings);
    case section_slot::kAiReqResponse:
      return NextRow(holder, tables.aiRequestResponses);
    case section_slot::kTechEffectsText:
      return RowOfFirstColumn(holder, tables.techEffectTexts, 0, kTechEffectTextCount - 1, true);
    default:
      return nullptr;
  }
}
