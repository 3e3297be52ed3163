#pragma once
// A screen, panel or popup: a named tree of GUI objects with the parent object it hangs under when
// open, an open parameter its handlers read, and the event operations through which its objects
// report clicks, selections, edits and hovering. Every screen is on the list of its ScreenList from
// construction to destruction. A screen owns its root and the objects of its file that found no
// parent.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/intrusive_list.h"
#include "gui/gui_object.h"
#include "gui/screen_records.h"

class ScreenList;

namespace hap_flags {
inline constexpr uint32_t kAutoRefresh = 0x1;
inline constexpr uint32_t kPopupMenu = 0x8;
inline constexpr uint32_t kRefreshPending = 0x10;
inline constexpr uint32_t kOpening = 0x20;
inline constexpr uint32_t kHandlerMark = 0x40;
inline constexpr uint32_t kInvalidateExempt = 0x80;
inline constexpr uint32_t kInvalidated = 0x100;
}  // namespace hap_flags

// Event codes of CHap::OnNotify.
namespace hap_notice {
inline constexpr int kCtrlReleased = 1;  // a popup held open while Ctrl was down closes
inline constexpr int kEditAbandoned = 2;
inline constexpr int kClosed = 3;
inline constexpr int kSortReset = 4;
inline constexpr int kRowScreenCloned = 99;
}  // namespace hap_notice

// An open parameter that keeps the previous one.
inline constexpr int32_t kKeepOpenParam = 0x7FFFFFFF;
inline bool KeepsOpenParam(const BindingValue& param) {
  return param.IsNumber() && param.NumberOr(0) == kKeepOpenParam;
}

class CHap : public HapRecord {
 public:
  // A screen on the program's list.
  CHap();
  // A screen with that name on the given list.
  explicit CHap(ScreenList& list, std::string screenName = {});
  CHap(const CHap&) = delete;
  CHap& operator=(const CHap&) = delete;
  // Leaves the list and frees the popup items, the root (let go by the parent it hangs under) and
  // the objects that found no parent.
  virtual ~CHap();

  // Sets the open parameter (unless kKeepOpenParam); attaches and refreshes the state when the root
  // is not already under `parent`; always refreshes the content. The parameter may be a reference:
  // a row screen opens with its row's value. A screen opened again while it opens (from its own
  // refresh) is left as it is.
  virtual void Open(const BindingValue& param, Cobjects* parent);
  void Open(int32_t param, Cobjects* parent) { Open(BindingValue::Number(param), parent); }
  // Hangs the root under `parent` (or the default parent), replacing what hung there but the
  // parent's own parts; nothing under an object of the screen's own tree.
  virtual void Attach(Cobjects* parent);
  virtual void RefreshState();
  virtual void RefreshContent();
  // Opens the root as a popup at (x, y), moved in from the right and bottom edges; a popup menu
  // opens at the pointer for a negative coordinate. `items` (entries of CLListEntry) are copied.
  virtual void OpenPopup(const BindingValue& param, const CLList* popupItems, int x, int y);
  void OpenPopup(int32_t param, const CLList* popupItems, int x, int y) {
    OpenPopup(BindingValue::Number(param), popupItems, x, y);
  }
  // The popup host closes the root (a non-zero arg: without reopening the popup it had replaced);
  // then OnNotify(kClosed, 0).
  virtual void Close(int arg);
  virtual void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t wparam,
                             int x, int y, Cobjects* object, int extra);
  virtual void OnRefreshRequest() {}
  virtual void OnRootLeave() {}
  // Finds the default parent object by "defaultparhap" and "defaultparob"; it becomes the current
  // parent too.
  virtual void ResolveDefaultParent();
  // The per-object state and content steps by display id (screens/object_state_refresh.cpp); so far
  // the minimap's host (display id 98). Screen classes of their own replace them.
  virtual void RefreshObjectState(Cobjects* object);
  virtual void RefreshObjectContent(Cobjects* object);
  // An object was activated: the game screens' action dispatch (screens/object_action.cpp) runs the
  // body of its action id. Screen classes of their own replace it.
  virtual void OnObjectAction(Cobjects* object);
  virtual void OnObjectRightClick(Cobjects*) {}
  // An object's value changed (a row picked, a slide bar moved, a check or text changed): the game
  // screens' selection-change handler (screens/selection_change.cpp) stores it by its action id.
  virtual void OnSelectionChanged(Cobjects* object);
  // A second click on an object (a list's row): the game screens' double-click bodies
  // (screens/object_double_click.cpp) by its action id.
  virtual void OnObjectDoubleClick(Cobjects* object);
  // The owner-draw hook: an object with action id 98 (the map's minimap host) was drawn.
  virtual void NotifyObject(Cobjects* object);
  virtual void OnObjectEnter(Cobjects*) {}
  virtual void OnObjectLeave(Cobjects*) {}
  virtual void SpareHook20(Cobjects*) {}  // an object became the pressed object
  virtual void SpareHook21(Cobjects*) {}  // the pressed object was released
  virtual void OnObjectFocus(Cobjects*) {}
  // An edit field's text was committed (screens/edit_commit.cpp).
  virtual void OnEditCommit(Cobjects* object);
  // The game screens' notices and timed calls (screens/screen_notices.cpp): code 1 on the unit
  // popup, 3 when a screen closes, 4 with 815 for the focus region; timer 10 is the tooltip's show
  // and hide. OnTimer returns non-zero when the timer is done.
  virtual void OnNotify(int code, int value);
  virtual int OnTimer(int code);

  // After a screen file is read: translates the texts (when translation is on) and asks for a
  // refresh, or only marks one pending for a screen without a root.
  void RequestRefresh();
  // Translates every object of the tree when translation is on and the list has entries.
  void TranslateTooltips();
  // The root's value (its "obUdef", or the reference it was given), 0 without a root.
  BindingValue GetRootValue() const { return root != nullptr ? root->BoundValue() : BindingValue(); }
  int32_t GetRootWidth() const { return root != nullptr ? root->rect[2] - root->rect[0] : 0; }
  // Makes `object` the root, which the screen then owns.
  void SetRoot(Cobjects* object);
  ScreenList& List() const { return *list_; }

  Cobjects* root = nullptr;
  Cobjects* defaultParent = nullptr;
  Cobjects* currentParent = nullptr;
  CHap* next = nullptr;  // the next screen of the list
  BindingValue openParam;
  uint8_t byteParam = 0;
  int32_t timerState = 0;  // cleared when the interface's timers are cleared
  int32_t callerWord = 0;  // what the opener told the screen (OpenHap)
  int32_t popupX = 0;
  int32_t popupY = 0;
  int32_t requestedX = 0;
  int32_t requestedY = 0;
  std::unique_ptr<CLList> items;  // the popup's entries
  // The popup closed to make room for this one; closing this one reopens it.
  CHap* previousPopup = nullptr;
  // Objects of the screen's file whose "obSyspar" named no object.
  std::vector<std::unique_ptr<Cobjects>> looseObjects;

 private:
  void FreeItems();

  ScreenList* list_;
  bool opening_ = false;  // inside Open
};

// Calls the screen's state refresh on the object, then on each child from last to first with the
// child's own screen; clears the screen's refresh-pending flag.
void RefreshStateTree(CHap& screen, Cobjects& object);
// Calls the screen's content refresh on the object; unless it is hidden, walks the children from
// last to first into those of the same screen.
void RefreshContentTree(CHap& screen, Cobjects& object);
