// The GUI manager's per-frame pointer work: edge scrolling of the map, the hover and pressed
// objects under the pointer, auto-repeat and hover activation, tooltips and hover popups.
#include <algorithm>

#include "gui/platform_object.h"
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"
#include "gui/object_walk.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"

namespace {

constexpr float kDefaultVolume = -1.0f;
constexpr uint32_t kUnrefusable = object_state::kDimmed | object_state::kDisabled;
constexpr float kEdgeScrollStep = 20.0f;
// The "opdelaysms:" entries used here.
constexpr size_t kRepeatFirstDelay = 0;
constexpr size_t kRepeatRate = 1;
constexpr size_t kToolTipDelay = 2;
constexpr size_t kScreenToolTipDelay = 3;
constexpr size_t kHoverPopupDelay = 6;
// The same hover popup again right after it closed shows after this delay.
constexpr uint32_t kReshowDelayMs = 1;
constexpr uint8_t kHoverPopupFlags = popup_flags::kHover | popup_flags::kKeepOthers;
constexpr uint32_t kLeftButton = 1;

// The tooltip field in use: the third while dimmed, the second while on, else the first.
size_t ToolTipField(const Cobjects& object) {
  if (object.state & object_state::kDimmed) return 2;
  return (object.state & object_state::kOn) ? 1 : 0;
}

// Moves a rectangle back inside (0, 0, width, height), its left and top edges first.
void KeepInside(ObRect& rect, int width, int height) {
  const int32_t left = std::max(0, std::min(rect[0], width - (rect[2] - rect[0])));
  const int32_t top = std::max(0, std::min(rect[1], height - (rect[3] - rect[1])));
  RectMoveTo(rect, left, top);
}

Cobstring* FirstText(Cobjects& object) {
  if (auto* text = dynamic_cast<Cobstring*>(&object)) return text;
  for (Cobjects* child = object.FirstChild(); child; child = child->NextSibling())
    if (Cobstring* found = FirstText(*child)) return found;
  return nullptr;
}

}  // namespace

void CGuiManager::UpdatePointer(uint32_t keys, int x, int y) {
  const ObjectWalk walk;
  mouseKeys = keys;
  if (currentRoot == nullptr) return;
  CPlatform& platform = Platform();
  if ((mode == kModeMapEditor || mode == kModeGame) && !(frameFlags & kFrameFlagMapScrolled) && !mapView.mouseCaptured)
    ScrollAtEdges(x, y);

  Cobjects* hover = platform.hoverObject;
  Cobjects* target = hover != nullptr && (hover->state & object_state::kButtonHeld)
                         ? hover
                         : currentRoot->HitTest(x, y, kUnlimitedDepth, false);
  constexpr uint32_t kPressedWhileUnder = object_flags::kNoClickDelay | object_flags::kHighlight;
  if (target == nullptr) {
    platform.ReleaseHoverObject();
    if (platform.pressedObject && (platform.pressedObject->flags & kPressedWhileUnder)) platform.ReleasePressedObject();
    return;
  }

  if (target->state & kUnrefusable) {
    platform.ReleaseHoverObject();
    platform.ReleasePressedObject();
  } else {
    if (AutoRepeat(*target, keys, x, y)) {
    } else if (target->flags & object_flags::kNoClickDelay) {
      if (platform.hoverObject != target) {
        target->SetPressed(WM_MOUSEMOVE, keys, x, y);
        target->SetHover(WM_MOUSEMOVE, keys, x, y);
        if (!(target->state & object_state::kOn) &&
            (target->flags & (object_flags::kClickable | object_flags::kActionOnClick))) {
          platform.hoverActivation = true;
          target->OnMouseButton(WM_LBUTTONDOWN, keys, x, y);
          platform.hoverActivation = false;
        }
      }
    } else if (!(target->flags & object_flags::kHighlight)) {
      if (platform.pressedObject && (platform.pressedObject->flags & kPressedWhileUnder)) platform.ReleasePressedObject();
    } else if (platform.pressedObject != target) {
      target->SetPressed(WM_MOUSEMOVE, keys, x, y);
    }
    // One move for the target, whether it holds the press, the hover or both.
    if (target == platform.pressedObject || target == platform.hoverObject) {
      target->HandleMessage(WM_MOUSEMOVE, keys, x, y);
    }
    if (target != platform.hoverObject) platform.ReleaseHoverObject();
  }

  if ((keys & kLeftButton) || mapView.mouseCaptured) return;
  target->state &= ~object_state::kButtonHeld;
  ShowToolTip(*target, x, y);
  PlaceToolTip(x, y);
}

void CGuiManager::ScrollAtEdges(int x, int y) {
  const float step = mapView.zoom * kEdgeScrollStep * Options().mapScrollSpeed;
  float dx = 0.0f, dy = 0.0f;
  if (x <= 0) dx = -step;
  if (x >= ScreenWidth() - 1) dx = step;
  if (y <= 0) dy = -step;
  if (y >= ScreenHeight() - 1) dy = step;
  if (dx == 0.0f && dy == 0.0f) return;
  mapView.cameraX += dx;
  mapView.cameraY += dy;
  mapView.ClampCamera();
  mapView.mapDirty = mapView.viewChanged = true;
  frameFlags |= kFrameFlagMapScrolled;
}

// A held auto-repeat object is clicked again once its delay has passed since the last click; a
// hover-activated one also repeats with the button up. True when the object repeats at all.
bool CGuiManager::AutoRepeat(Cobjects& target, uint32_t keys, int x, int y) {
  if (!(target.flags & object_flags::kAutoRepeat)) return false;
  const auto& delays = Options().opDelaysMs;
  const bool hoverActivated = (target.flags & object_flags::kNoClickDelay) != 0;
  uint32_t delay = 0;
  if (keys & kLeftButton) {
    delay = hoverActivated ? delays[kRepeatRate] / 4 : delays[kRepeatFirstDelay];
  } else if (hoverActivated) {
    delay = delays[kRepeatRate];
  }
  if (delay == 0 || !((target.state & object_state::kOn) || hoverActivated)) return true;
  // The stamp may lie ahead of the clock (the click delay): then no time has passed yet.
  const int64_t passed = static_cast<int32_t>(Services().TickCount() - Platform().clickTime);
  if (passed > static_cast<int64_t>(delay)) {
    target.state &= ~object_state::kOn;
    target.Invalidate();
    target.OnMouseButton(WM_LBUTTONDOWN, keys, x, y);
  }
  return true;
}

void CGuiManager::ShowToolTip(Cobjects& target, int x, int y) {
  if (toolTipShown) return;
  Cobjects& source = *target.ToolTipSourceAt(x, y);
  const size_t field = ToolTipField(source);
  const bool namesScreens = (source.flags & object_flags::kToolTipScreens) != 0;
  if (!namesScreens && source.toolTips[field].empty()) return;
  CHap* screen = namesScreens ? source.toolTipScreens[field] : nullptr;
  if (namesScreens && (screen == nullptr || screen->root == nullptr)) return;
  const bool marked = namesScreens && (source.state & object_state::kToolTipStar[field]) != 0;

  const auto& delays = Options().opDelaysMs;
  uint32_t delay = delays[namesScreens ? kScreenToolTipDelay : kToolTipDelay];
  if (marked) delay = delays[kHoverPopupDelay];
  if (marked && lastClosedHoverPopup != nullptr && screen->root == lastClosedHoverPopup) delay = kReshowDelayMs;
  const int64_t passed = static_cast<int32_t>(frameTick - lastInputTick);
  if (delay == 0 || passed <= static_cast<int64_t>(delay) - 2) return;

  GuiServices& out = Services();
  if (!namesScreens) {
    ShowTextToolTip(source.toolTips[field]);
  } else if (!marked) {
    toolTipShown = true;
    toolTipObject = screen->root;
    out.Interface().toolTipTarget = &target;
    screen->Open(0, nullptr);
    if (!(screen->root->state & object_state::kHidden)) out.PlayInterfaceSound(gui_sound::kScreenToolTip, kDefaultVolume);
  } else if (!hoverPopupOpen) {
    ShowHoverPopup(*screen, target);
  }
}

// The tooltip screen ("TOOLTIP" unless the manager was given one) shows the text in its first
// text object.
bool CGuiManager::ShowTextToolTip(const std::string& text) {
  if (toolTipScreen == nullptr) toolTipScreen = FindHap(ScreenSet(), "TOOLTIP");
  CHap* screen = toolTipScreen;
  if (screen == nullptr || screen->root == nullptr) return false;
  toolTipShown = true;
  toolTipText = text;
  // Opened with its text, the tooltip's text object may fit itself and the tooltip to the words.
  screen->Open(BindingValue::Reference<const std::string>(&toolTipText), nullptr);
  // The tooltip's text object is made empty; its capacity grows to the text it shows.
  if (Cobstring* shown = FirstText(*screen->root)) {
    GuiTextFields& fields = shown->text;
    shown->SetTexts(text.c_str(), fields.textSel.c_str(), fields.templ.c_str(), fields.length, fields.justify);
    shown->Invalidate();
  }
  toolTipObject = screen->root;
  return true;
}

void CGuiManager::ShowHoverPopup(CHap& screen, Cobjects& target) {
  Cobjects& root = *screen.root;
  hoverPopupOpen = true;
  hoverPopup = &root;
  Services().Interface().toolTipTarget = &target;
  const ObRect area = target.GetScreenRect();
  const int32_t width = root.rect[2] - root.rect[0];
  const int32_t height = root.rect[3] - root.rect[1];
  const int32_t left = area[2] > ScreenWidth() / 2 ? area[0] - width : area[2];
  const int32_t top = (area[1] + area[3]) / 2 - height / 2;
  if (OpenPopup(&root, kHoverPopupFlags, left, top, 0, 0, 0, ScreenWidth(), ScreenHeight()) != 0) {
    hoverPopupOpen = false;
    hoverPopup = nullptr;
    return;
  }
  screen.RefreshState();
  screen.RefreshContent();
  KeepInside(root.rect, ScreenWidth(), ScreenHeight());
  if (!hoverPopupOpenBefore) Services().PlayInterfaceSound(gui_sound::kHoverPopup, kDefaultVolume);
}

// A shown tooltip hangs from the pointer: its left edge at x, its bottom edge at y.
void CGuiManager::PlaceToolTip(int x, int y) {
  if (!toolTipShown || toolTipObject == nullptr || (toolTipObject->state & object_state::kHidden)) return;
  ObRect& rect = toolTipObject->rect;
  RectMoveTo(rect, x, y - (rect[3] - rect[1]));
  KeepInside(rect, ScreenWidth(), ScreenHeight());
}
