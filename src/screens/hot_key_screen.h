#pragma once
// The interface controller's hot-key screen: a hot key runs as an action of this screen on the
// controller's hidden hot-key object. Stand-in until the screens' actions exist: an action only
// opens the screens that its object's own text names, each under its default parent with the
// object's value as open parameter (the step every action takes before its own work).
#include "gui/screen.h"

class CHotKeyScreen final : public CHap {
 public:
  explicit CHotKeyScreen(ScreenList& list) : CHap(list) {}

  void OnObjectAction(Cobjects* object) override;
};

// The program's hot-key screen, on the program's screen list.
CHotKeyScreen& ProgramHotKeyScreen();
