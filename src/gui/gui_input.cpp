// The GUI manager's routing of keys, typed characters, mouse buttons and the wheel to objects, the
// hot keys and the interface's modes.
#include "gui/platform_object.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/interface_tables.h"
#include "gui/object_walk.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "screens/tutorial.h"

namespace {

constexpr float kDefaultVolume = -1.0f;
constexpr uint32_t kUnrefusable = object_state::kDimmed | object_state::kDisabled;
// The last popup opened on the root with these flags ignores Escape.
constexpr uint8_t kEscapeProofPopup = 6;
constexpr int kRootLastPopupFlags = 1;
constexpr int kBindingByteFree = 3;        // obUdefxc byte that lets a click past the tutorial
constexpr int32_t kActionOpenScreen = 16;  // the tutorial also checks the display id of this action

bool IsButtonUp(uint32_t message) {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_XBUTTONUP;
}

int HotkeyScreenClass(int mode) {
  switch (mode) {
    case CGuiManager::kModeGame: return 0;
    case CGuiManager::kModeMapEditor: return 1;
    default: return 2;
  }
}

// True when the tutorial lets a click on `object` through; a click it waits for sets the match.
bool TutorialAllows(CGameInterface& ui, const Cobjects& object) {
  ui.tutorialClickMatched = false;
  if (!ui.tutorialActive || ui.tutorialStep == nullptr) return true;
  if (object.udefxc[kBindingByteFree] == 'b') return true;
  const CTutorial& step = *ui.tutorialStep;
  const bool awaited = object.action != 0 && object.action == step.awaitedAction && object.udef == step.awaitedValue &&
                       (object.action != kActionOpenScreen || object.data == step.awaitedDisplay);
  if (awaited) ui.tutorialClickMatched = true;
  return awaited;
}

}  // namespace

const std::vector<HotkeyEntry>& CGuiManager::HotkeyTable() const {
  return hotkeys != nullptr ? *hotkeys : UiTables().hotkeys;
}

void CGuiManager::ResetInput() {
  toolTipShown = false;
  toolTipObject = nullptr;
  if (currentRoot) currentRoot->Invalidate();
  lastInputTick = frameTick;
  displayHint = 0;
}

int CGuiManager::OnKeyDown(uint32_t key) {
  const ObjectWalk walk;
  GuiServices& out = Services();
  CGameInterface& ui = out.Interface();
  CPlatform& platform = Platform();
  if (ui.tutorialActive) {
    if (key == VK_ESCAPE) out.CloseRegionPopup();
    return 1;
  }
  ResetInput();
  const bool shift = out.KeyDown(VK_SHIFT);
  const bool ctrl = out.KeyDown(VK_CONTROL);
  const bool alt = out.KeyDown(VK_MENU);

  if (Cobjects* hover = platform.hoverObject) hover->HandleMessage(WM_KEYDOWN, key, 0, 0);
  if (key == VK_TAB) {
    Cobjects* hover = platform.hoverObject;
    if (hover != nullptr && hover != mapBoxObject) {
      Cobjects* next = shift ? hover->PreviousSibling() : hover->NextSibling();
      platform.ReleaseHoverObject();
      if (next) next->SetHover(WM_KEYDOWN, key, 0, 0);
    }
  } else if (key == VK_ESCAPE) {
    if (currentRoot && currentRoot->runtimeBytes[kRootLastPopupFlags] == kEscapeProofPopup) return 1;
    if (EndInterfaceModeOnEscape()) return 1;
  }

  if (Cobjects* focus = platform.focusObject) {
    focus->HandleMessage(WM_KEYDOWN, key, 0, 0);
  } else {
    RunHotKey(key, HotkeyModifier(ctrl, shift, alt));
  }
  return 1;
}

bool CGuiManager::EndInterfaceModeOnEscape() {
  CGameInterface& ui = Services().Interface();
  ScreenSet().InvalidateAll(false);
  if (ui.territorySelection) {
    ClosePopups();
    ui.OpenTerritoryPopup(0, 0);
  } else if (ui.MapPointerMode()) {
    ui.CancelMapPointerMode();
  } else if (ui.MapTargeting()) {
    ui.CancelMapTargeting();
  } else if (PopupCount() > 0) {
    ClosePopups();
  } else {
    return false;
  }
  return true;
}

// The hot-key object keeps a copy of the entry's text: the table keeps its own.
void CGuiManager::RunHotKey(uint32_t key, int modifier) {
  if (key > 255) return;
  const std::vector<HotkeyEntry>& table = HotkeyTable();
  const auto index = static_cast<size_t>(HotkeyIndex(HotkeyScreenClass(mode), modifier, static_cast<int>(key)));
  if (index >= table.size() || table[index].actionId == 0) return;
  RunHotKeyEntry(table[index]);
}

void CGuiManager::RunHotKeyEntry(const HotkeyEntry& entry) {
  CGameInterface& ui = Services().Interface();
  Cobbox& object = *ui.hotKeyObject;
  object.runtimeFlags = runtime_flags::kOwnsUserText;
  object.action = entry.actionId;
  object.udef = entry.arguments[0];
  object.udefxp = entry.text;
  CHap* screen = ui.hotKeyScreen != nullptr ? ui.hotKeyScreen : ui.secondScreen.get();
  if (screen != nullptr) screen->OnObjectAction(&object);
}

int CGuiManager::OnKeyUp(uint32_t key) {
  const ObjectWalk walk;
  if (mode != kModeGame || key != VK_CONTROL || currentRoot == nullptr) return 1;
  Cobjects* frame = currentRoot->LastChild();
  CHap* frameOwner = frame ? frame->Owner() : nullptr;
  Cobjects* popup = frame ? frame->FirstChild() : nullptr;
  if (frameOwner && (frameOwner->hapFlags & hap_flags::kPopupHost) && popup && popup->Owner())
    popup->Owner()->OnNotify(hap_notice::kCtrlReleased, 0);
  return 1;
}

int CGuiManager::ForwardChar(uint32_t character) {
  const ObjectWalk walk;
  CPlatform& platform = Platform();
  if (platform.swallowNextChar) {
    platform.swallowNextChar = false;
    return 1;
  }
  Cobjects* target = platform.focusObject != nullptr ? platform.focusObject : platform.hoverObject;
  if (target) {
    target->HandleMessage(WM_CHAR, character, 0, 0);
  } else {
    platform.swallowNextChar = false;
  }
  return 1;
}

int CGuiManager::OnMouseButton(uint32_t message, uint32_t keys, int x, int y) {
  // What an input runs (an action opening a screen) may replace the objects it came through.
  const ObjectWalk walk;
  ResetInput();
  CPlatform& platform = Platform();
  const int msg = static_cast<int>(message);
  if (IsButtonUp(message)) {
    Cobjects* hover = platform.hoverObject;
    // The map box holds the mouse from its press to the release, and the release is the map's even
    // with no hover object: a popup closed by the pick before the press takes the hover with it, and
    // a release lost then would leave the map holding the capture and swallowing the next click.
    if (hover == nullptr && mapView.mouseCaptured) hover = mapBoxObject;
    return hover != nullptr ? hover->OnMouseButton(msg, keys, x, y) : 0;
  }
  const bool click = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
  if (click) platform.ReleaseFocusObject();
  Cobjects* hit = currentRoot != nullptr ? currentRoot->HitTest(x, y, kUnlimitedDepth, false) : nullptr;
  if (hit == nullptr) return 0;

  GuiServices& out = Services();
  CGameInterface& ui = out.Interface();
  if (!TutorialAllows(ui, *hit)) return 0;
  if (hit->state & kUnrefusable) {
    platform.ReleaseHoverObject();
    return 0;
  }
  if (click && (hit->flags & object_flags::kClickable)) out.PlayInterfaceSound(gui_sound::kClick, kDefaultVolume);
  const int result = hit->OnMouseButton(msg, keys, x, y);
  // The screens show the step the click moved to (the tutorial's popup its words, the frame its
  // object): not every awaited object's own action asks for that refresh.
  if (ui.tutorialClickMatched) {
    AdvanceTutorialAfterClick(ui);
    RequestFullRefresh();
  }
  // A click outside a popup, on its frame: the popup ends and the click goes to what lies beneath.
  if (const auto passed = popupHost.TakePassedClick()) {
    ClosePopup(passed->popup, false);
    return OnMouseButton(static_cast<uint32_t>(passed->message), passed->keys, passed->x, passed->y);
  }
  return result;
}

int CGuiManager::OnMouseWheel(uint32_t first, int x, int y) {
  const ObjectWalk walk;
  ResetInput();
  CPlatform& platform = Platform();
  Cobjects* under = currentRoot != nullptr ? currentRoot->HitTest(x, y, kUnlimitedDepth, false) : nullptr;
  if (under != nullptr && under->type == gui_type::kSlideBar && !(under->flags & object_flags::kReadOnly) &&
      !(under->state & kUnrefusable)) {
    under->SetPressed(WM_MOUSEWHEEL, first, x, y);
    under->SetHover(WM_MOUSEWHEEL, first, x, y);
  }
  Cobjects* target = platform.pressedObject;
  if (target == nullptr) target = platform.hoverObject;
  if (target == nullptr && mode != kModeMenu) target = mapBoxObject;
  return target != nullptr ? target->HandleMessage(WM_MOUSEWHEEL, first, x, y) : 0;
}
