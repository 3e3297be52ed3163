/*
 * Enters list boxes in slots and ties a list box to the table that named it last.
 */
#include "gui/list_box_slots.h"

#include "gui/ob_list_box.h"

void ListBoxSlots::Remember(const std::shared_ptr<ListBoxSlots>& table, int slot, Coblistbox* list) {
  if (table == nullptr || slot < 0 || slot >= kSlots) return;
  table->lists_[static_cast<size_t>(slot)] = list;
  if (list == nullptr) return;
  const std::shared_ptr<ListBoxSlots> previous = list->slotTable_.lock();
  if (previous != nullptr && previous != table) previous->Forget(list);
  list->slotTable_ = table;
}

// Scans to the end, because one list box may fill several slots.
void ListBoxSlots::Forget(const Coblistbox* list) {
  for (Coblistbox*& entry : lists_)
    if (entry == list) entry = nullptr;
}
