#pragma once
// A recording screen that also writes down the input events: right and double clicks, focus, edit
// commits, the pressed object's hooks and every message the objects pass on.
#include <string>
#include <vector>

#include "recording_screen.h"

class InputScreen : public RecordingScreen {
 public:
  using RecordingScreen::RecordingScreen;

  void OnObjectRightClick(Cobjects* o) override { Note("RightClick", o); }
  void OnObjectDoubleClick(Cobjects* o) override { Note("DoubleClick", o); }
  void OnObjectFocus(Cobjects* o) override { Note("Focus", o); }
  void OnEditCommit(Cobjects* o) override { Note("Commit", o); }
  void SpareHook20(Cobjects* o) override { Note("Pressed", o); }
  void SpareHook21(Cobjects* o) override { Note("Unpressed", o); }
  void HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t, int, int, Cobjects* o, int) override {
    if (logMessages) events.push_back("Message(" + std::to_string(message) + ", " + o->name + ")");
  }

  bool logMessages = false;

 private:
  void Note(const char* what, const Cobjects* o) { events.push_back(std::string(what) + "(" + o->name + ")"); }
};
