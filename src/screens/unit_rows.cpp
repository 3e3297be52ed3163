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
  return !grouped || list.headerScreen == nullptr || (list.GroupOpen() && list.OpenGroup() == bucket + 1);
}

void GatherUnitRow(CWorld& world, const Coblistbox& list, ListFill& fill, int bucket, CUnitList* unit) {
  const BindingValue value = BindingValue::Reference(unit);
  std::string label = FormatLabel(world, unit, true);
  if (list.sortByValue == sort_selector::kLabel) {
    fill.AddByText(bucket, value, label, label);
    return;
  }
  const uint32_t position = unit_reads::Position(*unit);
  const float key = list.sortByValue == sort_selector::kPosition
                        ? static_cast<float>(HexColumn(position)) * 10000.0f + static_cast<float>(HexRow(position))
                        : static_cast<float>(unit_reads::TypeNumber(*unit));
  fill.AddByKey(bucket, value, key, std::move(label));
}

void EmitUnitRows(ListFill& fill, bool grouped, bool textRows) {
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerForEmptyGroups = true;
  options.textRows = textRows;
  fill.Emit({}, options);
}
