#pragma once
// The two screens that own the parts of every scroll bar and list box (slide bars, arrows, the
// list's scroll bar and sort-reset button) and turn their events into events of the scroll bar or
// list box for its own owner. One of each exists for the whole program, on the program's screen
// list.
#include "gui/screen.h"

class CHscrollbar : public CHap {
 public:
  using CHap::CHap;

  // An arrow (a part with a value) moves the slide bar one wheel notch toward it.
  void OnObjectAction(Cobjects* part) override;
  // The scroll bar's owner hears of its parts' selection changes, entering and leaving as the scroll
  // bar's own.
  void OnSelectionChanged(Cobjects* part) override;
  void OnObjectEnter(Cobjects* part) override;
  void OnObjectLeave(Cobjects* part) override;
  // Keys and the wheel over an arrow work the slide bar.
  void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t wparam, int x,
                     int y, Cobjects* object, int extra) override;
};

class CHlistbox : public CHap {
 public:
  using CHap::CHap;

  // By the part's value: -3 the sort-reset button, -2 the scroll bar (the rows scroll with it), 1 and
  // -1 the arrows (one wheel notch each time one is pressed).
  void OnSelectionChanged(Cobjects* part) override;
};

CHscrollbar& SharedScrollBarScreen();
CHlistbox& SharedListBoxScreen();
