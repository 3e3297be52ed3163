/*
 * Turns units into list rows in two steps: units are gathered into the buckets of a ListFill, each
 * with a label and a sort key, and a single emit then writes the rows. The list's sortByValue
 * picks the key, and the emit options settle headers and hidden groups.
 */
#include "screens/unit_rows.h"

#include <string>
#include <utility>

#include "gui/ob_list_box.h"
#include "screens/list_fill.h"
#include "screens/unit_labels.h"
#include "units/unit_shared_reads.h"
#include "world/hex_position.h"

namespace {

namespace sort_selector {
inline constexpr uint32_t kLabel = 1;
inline constexpr uint32_t kPosition = 4;
}  // namespace sort_selector

}  // namespace

bool ListsGroupRows(const Coblistbox& list, bool grouped, int bucket) {
  // Buckets count from 0 and open groups from 1: with OpenGroup() at 3, bucket 2 lists its rows.
  return !grouped || list.headerScreen == nullptr || (list.GroupOpen() && list.OpenGroup() == bucket + 1);
}

void GatherUnitRow(CWorld& world, const Coblistbox& list, ListFill& fill, int bucket, CUnitList* unit,
                   TypeNumberOrder typeOrder) {
  const BindingValue value = BindingValue::Reference(unit);
  std::string label = FormatLabel(world, unit, true);
  if (list.sortByValue == sort_selector::kLabel) {
    fill.AddByText(bucket, value, label, label);
    return;
  }
  if (list.sortByValue == sort_selector::kPosition) {
    const uint32_t position = unit_reads::Position(*unit);
    // Column 12, row 34 gives 120034, so units sort by column first and by row within a column.
    fill.AddByKey(bucket, value,
                  static_cast<float>(HexColumn(position)) * 10000.0f + static_cast<float>(HexRow(position)),
                  std::move(label));
    return;
  }
  // A descending order is the negated number, ascending.
  const auto number = static_cast<float>(unit_reads::TypeNumber(*unit));
  fill.AddByKey(bucket, value, typeOrder == TypeNumberOrder::kDescending ? -number : number, std::move(label));
}

void EmitUnitRows(ListFill& fill, bool grouped, bool textRows, uint32_t shownGroups) {
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerForEmptyGroups = true;
  options.textRows = textRows;
  options.shownGroups = shownGroups;
  fill.Emit({}, options);
}
