#pragma once
// Helpers of the record supplies (section_registry.h): the row of a table that a line's first
// column, or the section's running counter, names. A row outside its range or its table is no row:
// the line is passed over.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "data/schema_reader.h"

namespace section_rows {

inline bool InRange(int32_t value, int32_t lowest, int32_t highest) { return value >= lowest && value <= highest; }

// The number in the line's first column; an empty column reads -1 when `missingFails`, else 0.
inline int32_t FirstColumn(CSchemaReader& holder, bool missingFails) {
  return holder.reader->ReadInt(missingFails ? -1 : 0);
}

// The row `index` of a table when it lies within `lowest`..`highest` and the table (a table not
// allocated yet has no rows).
template <typename Table>
auto* RowAt(Table& table, int32_t index, int32_t lowest = 0, int32_t highest = INT32_MAX) {
  using Row = typename Table::value_type;
  if (!InRange(index, lowest, highest) || static_cast<size_t>(index) >= table.size()) return static_cast<Row*>(nullptr);
  return &table[static_cast<size_t>(index)];
}

// The row of the line's first column, which becomes the record index.
template <typename Table>
auto* RowOfFirstColumn(CSchemaReader& holder, Table& table, int32_t lowest, int32_t highest, bool missingFails) {
  holder.recordIndex = FirstColumn(holder, missingFails);
  return RowAt(table, holder.recordIndex, lowest, highest);
}

// The next row of a table filled in line order, counted by the record index.
template <typename Table>
auto* NextRow(CSchemaReader& holder, Table& table) {
  auto* row = RowAt(table, holder.recordIndex);
  if (row != nullptr) ++holder.recordIndex;
  return row;
}

}  // namespace section_rows
