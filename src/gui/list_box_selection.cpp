// List boxes: selecting rows and keeping the selection across a refill.
#include <unordered_map>

#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen.h"

namespace {

// Header cells carry group × 256 + column here (group 1, column 3 gives 259), so zero marks a row
// that can be selected.
bool IsRealRow(const Cobjects& row) { return row.sysUse == 0; }
bool IsOn(const Cobjects& row) { return (row.state & object_state::kOn) != 0; }

}  // namespace

// Steps forward over header cells, so a header stands for the first real row after it. Null when
// the list ends first.
Cobjects* Coblistbox::RealRowFrom(Cobjects* row) {
  while (row != nullptr && !IsRealRow(*row)) row = row->NextSibling();
  return row;
}

// Rows without the radio flag keep their state, so a multi-select choice survives.
void Coblistbox::TurnRadioRowsOff() {
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if ((row->flags & object_flags::kRadio) && IsOn(*row)) row->SetState(row->state & ~object_state::kOn, true);
}

// Works on the first real row at or after `row`. A radio row replaces the other radio rows; a
// toggle, or a row without the radio flag, flips that row alone. The result becomes the current
// row: with A and B on, toggling B off gives A, the first row still on. A null row leaves no
// current row.
Cobjects* Coblistbox::SelectRow(Cobjects* row, bool toggle, bool notifyAction, bool notifySelection) {
  if (row != nullptr) clickedColumn = 0;
  Cobjects* chosen = RealRowFrom(row);
  Cobjects* result = nullptr;
  if (chosen == nullptr) {
    const Cobjects* first = FirstRow();
    // The first row stands for the whole list when deciding whether an empty choice clears the
    // radio rows.
    if (first != nullptr && (first->flags & object_flags::kRadio)) TurnRadioRowsOff();
  } else if (toggle || !(chosen->flags & object_flags::kRadio)) {
    // A Control-click makes the row a multi-select row for good.
    if (toggle) chosen->flags &= ~object_flags::kRadio;
    chosen->SetState(chosen->state ^ object_state::kOn, true);
    result = IsOn(*chosen) ? chosen : NextSelectedRow(nullptr);
  } else {
    TurnRadioRowsOff();
    chosen->SetState(chosen->state | object_state::kOn, true);
    result = chosen;
  }
  if (notifyAction && Owner()) Owner()->OnObjectAction(this);
  Invalidate();
  // Picking the current row of a radio list again is no change, so OnSelectionChanged is skipped;
  // OnObjectAction has already run if it was asked for.
  if (result == currentRow && !toggle && (flags & list_box_flags::kRadioList)) return result;
  currentRow = result;
  if (notifySelection && Owner()) Owner()->OnSelectionChanged(this);
  return result;
}

Cobjects* Coblistbox::SelectRowByValue(const BindingValue& value, bool toggle, bool notifyAction, bool notifySelection,
                                       bool allowZero) {
  // Zero means "no selection" unless the caller says that it is a real value.
  if (value == BindingValue::Number(0) && !allowZero) return SelectRow(nullptr, toggle, notifyAction, notifySelection);
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row) && row->BoundValue() == value) return SelectRow(row, toggle, notifyAction, notifySelection);
  // Without a match a toggle changes nothing, while a plain selection falls back to the first real
  // row.
  if (toggle) return nullptr;
  return SelectRow(FirstRow(), toggle, notifyAction, notifySelection);
}

Cobjects* Coblistbox::SelectNextRow() {
  Cobjects* on = NextSelectedRow(nullptr);
  if (on == nullptr) return SelectRow(FirstRow(), false, false, true);
  Cobjects* next = on->NextSibling();
  if (next == nullptr) next = on;
  // A header below the selected row ends the walk: the call passes null instead of jumping into
  // the next group.
  if (!IsRealRow(*next)) return SelectRow(nullptr, false, false, true);
  return SelectRow(next, false, false, true);
}

// Unlike SelectRow with null, this also turns off rows without the radio flag, and it does not
// call OnSelectionChanged.
void Coblistbox::UnselectAllRows() {
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if (IsOn(*row)) row->SetState(row->state & ~object_state::kOn, false);
  currentRow = nullptr;
  Invalidate();
}

// Returns how many rows were newly turned on. With rows 5, 7 and 9 off, the values 5, 5, 9 give 2,
// as the second 5 finds its row on.
int32_t Coblistbox::SelectRowsWithValues(const std::vector<BindingValue>& rowValues) {
  // The first real row of each value, found in one pass.
  std::unordered_map<BindingValue, Cobjects*, BindingValue::Hash> rowOfValue;
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row)) rowOfValue.try_emplace(row->BoundValue(), row);
  int32_t turnedOn = 0;
  for (const BindingValue& value : rowValues) {
    const auto found = rowOfValue.find(value);
    // A row already on must be skipped, because the toggle below would turn it off.
    if (found == rowOfValue.end() || IsOn(*found->second)) continue;
    // Toggling keeps the rows chosen earlier in the loop on; a plain selection of a radio row
    // would clear them.
    SelectRow(found->second, true, false, false);
    ++turnedOn;
  }
  return turnedOn;
}

// With byFlag the test is flag bit 0x1, as in NextEnabledRow, instead of the on state.
std::vector<BindingValue> Coblistbox::SelectedRowValues(bool byFlag) const {
  std::vector<BindingValue> out;
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling()) {
    const bool wanted = byFlag ? (row->flags & 0x1) != 0 : IsOn(*row);
    if (IsRealRow(*row) && wanted) out.push_back(row->BoundValue());
  }
  return out;
}

Cobjects* Coblistbox::NextEnabledRow(const Cobjects* after) const {
  for (Cobjects* row = after != nullptr ? after->NextSibling() : FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row) && (row->flags & 0x1)) return row;
  return nullptr;
}

// Null starts at the first row; passing the last result back walks through the selected rows in
// list order.
Cobjects* Coblistbox::NextSelectedRow(const Cobjects* after) const {
  for (Cobjects* row = after != nullptr ? after->NextSibling() : FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row) && IsOn(*row)) return row;
  return nullptr;
}

void Coblistbox::ClearRowPressed() {
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling()) row->state &= ~object_state::kPressed;
}

BindingValue Coblistbox::GetSelectedData() const {
  return currentRow != nullptr ? currentRow->BoundValue() : BindingValue();
}

// Goes by list order, so it can differ from GetSelectedData, which reads the current row.
BindingValue Coblistbox::GetFirstSelectedData() const {
  const Cobjects* row = NextSelectedRow(nullptr);
  return row != nullptr ? row->BoundValue() : BindingValue();
}

// ---- Refill brackets ----

void Coblistbox::SaveSelection() {
  // Values are kept rather than the row's pointer, since a refill may replace the rows. Value,
  // group and number together identify the row again.
  savedRowValue = currentRow != nullptr ? currentRow->BoundValue() : BindingValue();
  savedGroupValue = currentRow != nullptr ? currentRow->groupValue : 0;
  savedRowNumber = currentRow != nullptr ? currentRow->sysUse : 0;
  savedHadRow_ = currentRow != nullptr;
  savedScroll = scrollBar != nullptr ? scrollBar->GetFloatValue() : 0.0f;
}

void Coblistbox::RestoreSelection(bool skipSelect) {
  Relayout();
  if (!skipSelect) {
    Cobjects* saved = nullptr;
    // Without a current row at the save there is nothing to select again: a row of value 0 is not it.
    for (Cobjects* row = savedHadRow_ ? FirstRow() : nullptr; row && saved == nullptr; row = row->NextSibling())
      if (row->BoundValue() == savedRowValue && row->groupValue == savedGroupValue && row->sysUse == savedRowNumber)
        saved = row;
    if (saved != nullptr) {
      // The row picked before the refill is picked again: nothing changed, so its owner is not told
      // (a refill on every refresh would otherwise run the list's action every time).
      saved->SetState(saved->state | object_state::kOn, false);
      currentRow = saved;
      Invalidate();
    } else {
      // The saved row is gone: a row that is already on becomes current, or none, but nothing is
      // switched on.
      currentRow = NextSelectedRow(nullptr);
    }
  }
  if (scrollBar != nullptr) scrollBar->SetFloatValue(savedScroll, true);
}

// Call before the rows are changed, and EndFill after the new ones are in place.
void Coblistbox::BeginFill() {
  SaveSelection();
  recordedValues = SelectedRowValues(false);
}

int32_t Coblistbox::EndFill() {
  if (flags & list_box_flags::kRadioList) {
    RestoreSelection(false);
    return NextSelectedRow(nullptr) != nullptr ? 1 : 0;
  }
  // A multi-select list gets back the rows whose values still exist: two recorded and one gone
  // gives 1. OnSelectionChanged follows once for the whole set, as the single selections do not
  // call it.
  const int32_t turnedOn = SelectRowsWithValues(recordedValues);
  Relayout();
  if (scrollBar != nullptr) scrollBar->SetFloatValue(savedScroll, true);
  if (Owner()) Owner()->OnSelectionChanged(this);
  return turnedOn;
}
