#pragma once
// A table of list boxes by binding slot: the list box each slot of the screens last refreshed (the
// interface controller holds one). A list box forgets itself in the table that names it when it
// goes, and a table that goes first is only let go of, so a slot never names a destroyed list box.
#include <array>
#include <cstdint>
#include <memory>

class Coblistbox;

class ListBoxSlots {
 public:
  static constexpr int kBindingSlots = 100;
  // Past the binding slots: the department panels' lists, which the action handlers fill and read.
  static constexpr int kPanelListA = 100;
  static constexpr int kPanelListB = 101;
  static constexpr int kPanelListC = 102;
  static constexpr int kSlots = 103;

  // A table the list boxes can hold on to weakly.
  static std::shared_ptr<ListBoxSlots> Make() { return std::shared_ptr<ListBoxSlots>(new ListBoxSlots()); }
  ListBoxSlots(const ListBoxSlots&) = delete;
  ListBoxSlots& operator=(const ListBoxSlots&) = delete;

  // The list box of a slot (a binding slot 0..99 or a panel list), null for none or a slot outside.
  Coblistbox* At(int slot) const { return slot >= 0 && slot < kSlots ? lists_[static_cast<size_t>(slot)] : nullptr; }
  // Names `list` (null: none) for the slot; the list box then forgets any other table it was in.
  static void Remember(const std::shared_ptr<ListBoxSlots>& table, int slot, Coblistbox* list);
  // Every slot back to none.
  void Clear() { lists_.fill(nullptr); }
  // Forgets `list` in every slot (the list box is going).
  void Forget(const Coblistbox* list);

 private:
  ListBoxSlots() = default;
  std::array<Coblistbox*, kSlots> lists_{};
};
