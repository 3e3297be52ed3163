#pragma once
// A screen that writes down every event it hears, as "Event(object name)" lines.
#include <functional>
#include <string>
#include <vector>

#include "gui/gui_object.h"
#include "gui/screen.h"

class RecordingScreen : public CHap {
 public:
  RecordingScreen(ScreenList& list, std::string screenName) : CHap(list, std::move(screenName)) {}

  void RefreshObjectState(Cobjects* o) override { Note("State", o); }
  void RefreshObjectContent(Cobjects* o) override {
    Note("Content", o);
    if (onContent) onContent(*o);
  }
  void OnObjectAction(Cobjects* o) override { Note("Action", o); }
  void OnSelectionChanged(Cobjects* o) override { Note("Selection", o); }
  void OnObjectEnter(Cobjects* o) override { Note("Enter", o); }
  void OnObjectLeave(Cobjects* o) override { Note("Leave", o); }
  void OnRootLeave() override { events.push_back("RootLeave"); }
  void OnRefreshRequest() override { events.push_back("RefreshRequest"); }
  void OnNotify(int code, int value) override {
    events.push_back("Notify(" + std::to_string(code) + ", " + std::to_string(value) + ")");
  }

  std::vector<std::string> events;
  // Runs after each content refresh is noted, as a display case would.
  std::function<void(Cobjects&)> onContent;

 private:
  void Note(const char* what, const Cobjects* object) { events.push_back(std::string(what) + "(" + object->name + ")"); }
};

// A plain object with a name and a rectangle.
inline Cobjects* NamedObject(const char* name, ObRect rect = {}, uint32_t flags = 0) {
  auto* object = new Cobjects(gui_type::kNull, flags);
  object->name = name;
  object->rect = rect;
  return object;
}
