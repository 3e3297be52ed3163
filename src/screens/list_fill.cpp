/*
 * Rebuilds a list box in stages that must run in order. The constructor saves the selection and
 * clears the rows, the Add methods wrap each thing in an entry that Put files into a bucket, Emit
 * turns the buckets into rows, and Finish restores the selection. Finish relies on the row count
 * that Emit leaves behind. The buckets own their entries until the destructor frees them, so Emit
 * only reads them.
 */
#include "screens/list_fill.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"

namespace {

constexpr const char* kNoName = "--";

// The first text object of a row, depth first.
Cobstring* FirstText(Cobjects& object) {
  for (Cobjects* child = object.FirstChild(); child != nullptr; child = child->NextSibling()) {
    if (auto* text = dynamic_cast<Cobstring*>(child)) return text;
    if (Cobstring* inner = FirstText(*child)) return inner;
  }
  return nullptr;
}

// What one gathered thing becomes: its row value, the text of a text row, and the row's second value.
struct Gathered {
  BindingValue value;
  std::string name;
  int32_t secondValue = 0;
};

class KeyEntry final : public CLListEntry {
 public:
  KeyEntry(Gathered gathered, float sortKey) : CLListEntry(nullptr, sortKey), thing(std::move(gathered)) {}
  Gathered thing;
};

// Its key is a text of its own.
class TextEntry final : public CLListEntryT {
 public:
  TextEntry(Gathered gathered, std::string sortKey) : thing(std::move(gathered)), keyText_(std::move(sortKey)) {
    // Points into the entry's own string rather than the constructor's parameter, so the key lives
    // as long as the entry. Copying or moving an entry would leave the pointer aimed at the old
    // object.
    key = keyText_.c_str();
  }
  Gathered thing;

 private:
  std::string keyText_;
};

// The Add methods create only these two kinds, so whatever fails the first cast is a TextEntry. A
// third kind would need its own branch here.
const Gathered& ThingOf(const CLListItem& item) {
  if (const auto* entry = dynamic_cast<const KeyEntry*>(&item)) return entry->thing;
  return static_cast<const TextEntry&>(item).thing;
}

}  // namespace

// A bucket count of 0 or below still gives one bucket. The selection has to be saved before Clear,
// which takes out the rows it is read from.
ListFill::ListFill(Coblistbox& list, int bucketCount, bool keepMultiple)
    : list_(list), keepMultiple_(keepMultiple), buckets_(static_cast<size_t>(std::max(bucketCount, 1))) {
  if (keepMultiple_) {
    list_.BeginFill();
  } else {
    list_.SaveSelection();
  }
  list_.Clear(true);
}

ListFill::~ListFill() {
  for (CLList& bucket : buckets_) CLListItem::FreeAll(bucket);
}

int32_t ListFill::Count(int bucket) const {
  return bucket >= 0 && static_cast<size_t>(bucket) < buckets_.size() ? buckets_[static_cast<size_t>(bucket)].count : 0;
}

// Takes ownership of the entry: it goes into a bucket, or is deleted here when the bucket number
// is out of range.
void ListFill::Put(int bucket, CLListItem* entry, bool sorted) {
  if (bucket < 0 || static_cast<size_t>(bucket) >= buckets_.size()) {
    delete entry;
    return;
  }
  CLList& list = buckets_[static_cast<size_t>(bucket)];
  // A sorted bucket holds entries of one kind: one of the other kind goes to the tail.
  const bool sameKind = list.first == nullptr || typeid(*list.first) == typeid(*entry);
  if (sorted && sameKind) {
    list.AddSorted(entry);
  } else {
    list.AddTail(entry);
  }
}

void ListFill::AddByKey(int bucket, const BindingValue& value, float key, std::string name, int32_t secondValue) {
  Put(bucket, new KeyEntry(Gathered{value, std::move(name), secondValue}, key), true);
}

void ListFill::AddByText(int bucket, const BindingValue& value, std::string key, std::string name,
                         int32_t secondValue) {
  // Only the sort key is replaced; the name shown in a text row stays as given. The dashes sort
  // ahead of digits and letters.
  if (key.empty()) key = kNoName;
  Put(bucket, new TextEntry(Gathered{value, std::move(name), secondValue}, std::move(key)), true);
}

void ListFill::AddSorted(int bucket, const BindingValue& value, const std::string& name, float number,
                         int32_t secondValue) {
  if (list_.sortByValue == 0) {
    AddByText(bucket, value, name, name, secondValue);
  } else {
    AddByKey(bucket, value, number, name, secondValue);
  }
}

void ListFill::AddInOrder(int bucket, const BindingValue& value, std::string name, int32_t secondValue) {
  // The key 0 plays no part in the order, because the entry goes straight to the tail.
  Put(bucket, new KeyEntry(Gathered{value, std::move(name), secondValue}, 0.0f), false);
}

int ListFill::Emit(std::span<CHap* const> templates, const RowOptions& options) {
  // The member adds up over the whole fill, so the difference gives the rows of this call alone.
  const int before = rowsAdded_;
  for (size_t index = 0; index < buckets_.size(); ++index) {
    const CLList& bucket = buckets_[index];
    const auto group = static_cast<int32_t>(index);
    // The index test also guards the shift, which is undefined for a 32-bit value from 32 on.
    if (index < 32 && (options.shownGroups & (1u << index)) == 0) continue;
    const bool counted = index < options.headerCounts.size() && options.headerCounts[index] != 0;
    if (options.grouped && list_.headerScreen != nullptr &&
        (bucket.count > 0 || options.headerForEmptyGroups || counted)) {
      const std::string name = options.headerName ? options.headerName(group) : std::string();
      if (Cobjects* header = list_.AddHapRow(0, 0, list_.headerScreen, BindingValue::Number(group), false, false,
                                             options.buildNow || !name.empty())) {
        // Stored one higher than the group, so group 2 is marked 3; the open-group test below
        // compares with the same group + 1.
        header->sysUse = static_cast<int16_t>(group + 1);
        if (Cobstring* caption = !name.empty() ? FirstText(*header) : nullptr) caption->SetText(name.c_str(), false);
        ++rowsAdded_;
      }
    }
    // Groups open and close by their header rows; a list without a header template shows them all.
    if (options.grouped && list_.headerScreen != nullptr && !(list_.GroupOpen() && list_.OpenGroup() == group + 1))
      continue;
    CHap* screen = list_.rowTemplate;
    // With fewer templates than buckets the last one serves the rest: two templates and bucket 3
    // give templates[1]. A null template adds no rows for its bucket.
    if (screen == nullptr && !templates.empty()) screen = templates[std::min(index, templates.size() - 1)];
    for (const CLListItem* item = bucket.first; item != nullptr; item = item->next) {
      const Gathered& thing = ThingOf(*item);
      Cobjects* row = nullptr;
      if (options.textRows) {
        row = list_.AddTextRowCopy(thing.name.c_str(), thing.value, thing.secondValue, 0, false, true);
      } else if (screen != nullptr) {
        row = list_.AddHapRow(0, 0, screen, thing.value, false, false, options.buildNow);
        // Text rows receive the second value as an argument; template rows need it set afterwards.
        if (row != nullptr) row->groupValue = thing.secondValue;
      }
      if (row == nullptr) continue;
      row->flags &= ~options.clearedRowFlags;
      ++rowsAdded_;
    }
  }
  return rowsAdded_ - before;
}

int ListFill::Finish(const char* emptyText, bool selectFirst) {
  int result = 0;
  if (keepMultiple_) {
    result = list_.EndFill();
  } else {
    list_.RestoreSelection(false);
    result = list_.currentRow != nullptr ? 1 : 0;
  }
  // Headers count as rows, so a grouped list that shows only headers gets no empty text.
  if (rowsAdded_ == 0 && emptyText != nullptr) {
    if (Cobstring* row = list_.AddTextRow(emptyText, BindingValue::Number(-1), 0, 0, false, true))
      row->flags &= ~kSelectableRowFlags;
  } else if (selectFirst && list_.currentRow == nullptr && list_.FirstRow() != nullptr) {
    list_.SelectRow(list_.FirstRow(), false, false, true);
  }
  // Set before the first row may have been selected, so it can be 0 although a row is now current.
  return result;
}
