// List boxes: selecting rows and keeping the selection across a refill.
#include <cstring>
#include <unordered_map>

#include "data/intrusive_list.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen.h"

namespace {

bool IsRealRow(const Cobjects& row) { return row.sysUse == 0; }
bool IsOn(const Cobjects& row) { return (row.state & object_state::kOn) != 0; }

void* ValuePayload(int32_t value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int32_t PayloadValue(const void* payload) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(payload)); }

}  // namespace

Cobjects* Coblistbox::RealRowFrom(Cobjects* row) {
  while (row != nullptr && !IsRealRow(*row)) row = row->NextSibling();
  return row;
}

void Coblistbox::TurnRadioRowsOff() {
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if ((row->flags & object_flags::kRadio) && IsOn(*row)) row->SetState(row->state & ~object_state::kOn, true);
}

Cobjects* Coblistbox::SelectRow(Cobjects* row, bool toggle, bool notifyAction, bool notifySelection) {
  if (row != nullptr) clickedColumn = 0;
  Cobjects* chosen = RealRowFrom(row);
  Cobjects* result = nullptr;
  if (chosen == nullptr) {
    const Cobjects* first = FirstRow();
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
  if (result == currentRow && !toggle && (flags & list_box_flags::kRadioList)) return result;
  currentRow = result;
  if (notifySelection && Owner()) Owner()->OnSelectionChanged(this);
  return result;
}

Cobjects* Coblistbox::SelectRowByValue(int32_t value, bool toggle, bool notifyAction, bool notifySelection,
                                       bool allowZero) {
  if (value == 0 && !allowZero) return SelectRow(nullptr, toggle, notifyAction, notifySelection);
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row) && row->udef == value) return SelectRow(row, toggle, notifyAction, notifySelection);
  if (toggle) return nullptr;
  return SelectRow(FirstRow(), toggle, notifyAction, notifySelection);
}

Cobjects* Coblistbox::SelectNextRow() {
  Cobjects* on = NextSelectedRow(nullptr);
  if (on == nullptr) return SelectRow(FirstRow(), false, false, true);
  Cobjects* next = on->NextSibling();
  if (next == nullptr) next = on;
  if (!IsRealRow(*next)) return SelectRow(nullptr, false, false, true);
  return SelectRow(next, false, false, true);
}

void Coblistbox::UnselectAllRows() {
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if (IsOn(*row)) row->SetState(row->state & ~object_state::kOn, false);
  currentRow = nullptr;
  Invalidate();
}

int32_t Coblistbox::SelectRowsFromArray(const CGrowArray& array) {
  // The first real row of each value, found in one pass.
  std::unordered_map<int32_t, Cobjects*> rowOfValue;
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row)) rowOfValue.try_emplace(row->udef, row);
  int32_t turnedOn = 0;
  for (uint32_t i = 0; i < array.count && array.elementSize == 4; ++i) {
    int32_t value;
    std::memcpy(&value, array.At(i), sizeof value);
    const auto found = rowOfValue.find(value);
    if (found == rowOfValue.end() || IsOn(*found->second)) continue;
    SelectRow(found->second, true, false, false);
    ++turnedOn;
  }
  return turnedOn;
}

int32_t Coblistbox::SelectRowsFromList(const CLList& list) {
  CGrowArray array(4);
  for (CLListItem* item = list.first; item; item = item->next) array.PushBack4(static_cast<uint32_t>(PayloadValue(item->GetData())));
  return SelectRowsFromArray(array);
}

void Coblistbox::GetSelectedRows(CLList& out, bool byFlag) const {
  CLListItem::FreeAll(out);
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling()) {
    const bool wanted = byFlag ? (row->flags & 0x1) != 0 : IsOn(*row);
    if (IsRealRow(*row) && wanted) out.AddTail(new CLListEntry(ValuePayload(row->udef), 0.0f));
  }
}

void Coblistbox::RecordRows(CGrowArray& array, bool byFlag) const {
  array.count = 0;
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling()) {
    const bool wanted = byFlag ? (row->flags & 0x1) != 0 : IsOn(*row);
    if (IsRealRow(*row) && wanted) array.PushBack4(static_cast<uint32_t>(row->udef));
  }
}

Cobjects* Coblistbox::NextEnabledRow(const Cobjects* after) const {
  for (Cobjects* row = after != nullptr ? after->NextSibling() : FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row) && (row->flags & 0x1)) return row;
  return nullptr;
}

Cobjects* Coblistbox::NextSelectedRow(const Cobjects* after) const {
  for (Cobjects* row = after != nullptr ? after->NextSibling() : FirstRow(); row; row = row->NextSibling())
    if (IsRealRow(*row) && IsOn(*row)) return row;
  return nullptr;
}

void Coblistbox::ClearRowPressed() {
  for (Cobjects* row = FirstRow(); row; row = row->NextSibling()) row->state &= ~object_state::kPressed;
}

int32_t Coblistbox::GetSelectedData() const { return currentRow != nullptr ? currentRow->udef : 0; }

int32_t Coblistbox::GetFirstSelectedData() const {
  const Cobjects* row = NextSelectedRow(nullptr);
  return row != nullptr ? row->udef : 0;
}

// ---- Refill brackets ----

void Coblistbox::SaveSelection() {
  savedRowValue = currentRow != nullptr ? currentRow->udef : 0;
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
      if (row->udef == savedRowValue && row->groupValue == savedGroupValue && row->sysUse == savedRowNumber)
        saved = row;
    if (saved != nullptr) {
      SelectRow(saved, false, false, true);
    } else {
      currentRow = NextSelectedRow(nullptr);
    }
  }
  if (scrollBar != nullptr) scrollBar->SetFloatValue(savedScroll, true);
}

void Coblistbox::BeginFill() {
  SaveSelection();
  RecordRows(moreValues, false);
}

int32_t Coblistbox::EndFill() {
  if (flags & list_box_flags::kRadioList) {
    RestoreSelection(false);
    return NextSelectedRow(nullptr) != nullptr ? 1 : 0;
  }
  const int32_t turnedOn = SelectRowsFromArray(moreValues);
  Relayout();
  if (scrollBar != nullptr) scrollBar->SetFloatValue(savedScroll, true);
  if (Owner()) Owner()->OnSelectionChanged(this);
  return turnedOn;
}
