#include "gui/gui_object.h"

#include <algorithm>

#include "gui/platform_object.h"
#include "gui/object_look.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "platform/debug_trace.h"

Cobjects::Cobjects(uint16_t objectType, uint32_t objectFlags) {
  type = objectType;
  style = objectType;
  flags = objectFlags;
}

Cobjects::Cobjects(const Cobjects& source)
    : CLListItem(),
      GuiObjectRecord(source),
      runtimeBytes(source.runtimeBytes),
      groupValue(source.groupValue),
      customColour(source.customColour),
      runtimeFlags(source.runtimeFlags & ~runtime_flags::kScreenRoot),
      toolTipScreens(source.toolTipScreens),
      boundReference_(source.boundReference_) {}

void Cobjects::SetBoundValue(const BindingValue& value) {
  udef = value.NumberOr(0);
  boundReference_ = value.IsReference() ? value : BindingValue();
}

Cobjects::~Cobjects() {
  while (Cobjects* child = FirstChild()) {
    child->Unlink();
    if ((child->runtimeFlags & runtime_flags::kScreenRoot) == 0) delete child;
  }
  CPlatform& platform = Platform();
  if (platform.hoverObject == this) platform.hoverObject = nullptr;
  if (platform.pressedObject == this) platform.pressedObject = nullptr;
  if (platform.focusObject == this) platform.focusObject = nullptr;
  if (parent != nullptr) Unlink();
}

uint32_t Cobjects::SetState(uint32_t newState, bool, int, int message, uint32_t, int, int, bool notify) {
  const uint32_t old = state;
  const bool turnsOn = (old & object_state::kOn) == 0 && (newState & object_state::kOn) != 0;
  if ((flags & object_flags::kRadio) && turnsOn && parent) parent->ClearRadioSiblings(notify);
  if (newState != state) {
    state = newState;
    Invalidate();
  }
  CHap* screen = Owner();
  if (screen && notify) {
    if (turnsOn || message == gui_message::kLeftDown || message == gui_message::kLeftDoubleClick) {
      screen->OnObjectAction(this);
      // A member that turns off must not become its group's value.
      if ((flags & object_flags::kRadio) && parent && (parent->flags & object_flags::kGroup)) {
        parent->groupValue = udef;
        if (parent->Owner()) parent->Owner()->OnSelectionChanged(parent);
      }
    }
    if ((old ^ state) & object_state::kOn) screen->OnSelectionChanged(this);
  }
  return state;
}

int Cobjects::HandleMessage(int message, uint32_t wparam, int x, int y) {
  CHap* screen = Owner();
  if (screen) screen->HandleMessage(state, state, action, message, wparam, x, y, this, 0);
  if (message == gui_notice::kHoverLost) {
    if (flags & object_flags::kOffOnRelease) SetOn(0, true);
    state &= ~(object_state::kPressed | object_state::kButtonHeld);
    if (screen) {
      screen->OnObjectLeave(this);
      if (screen->root == this) screen->OnRootLeave();
    }
  } else if (message == gui_notice::kHoverGained) {
    if (screen) screen->OnObjectEnter(this);
  }
  switch (message) {
    case gui_message::kKeyDown:
    case gui_message::kMouseMove:
    case gui_message::kWheel:
    case gui_notice::kHoverGained:
    case gui_notice::kHoverLost:
      return 0;
    default:
      return 1;
  }
}

void Cobjects::Toggle() { SetState(state ^ object_state::kOn, true); }

void Cobjects::ResolveAfterLoad(ScreenList& screens) {
  // Rows built on their first draw are made by list boxes at run time; an object of a file that
  // asks for it stands in the very screen it would show.
  if (flags & object_flags::kDeferredRow) {
    DebugTrace("screen object \"%s\" of \"%s\": the run-time row flag 0x20000000 is dropped\n", name.c_str(),
               owner.name.c_str());
    flags &= ~object_flags::kDeferredRow;
  }
  for (int32_t& side : rect) {
    if (side >= -kMaxStoredCoordinate && side <= kMaxStoredCoordinate) continue;
    DebugTrace("screen object \"%s\" of \"%s\": coordinate %d held to %d\n", name.c_str(), owner.name.c_str(), side,
               kMaxStoredCoordinate);
    side = std::clamp(side, -kMaxStoredCoordinate, kMaxStoredCoordinate);
  }
  if (flags & object_flags::kToolTipScreens) {
    for (size_t i = 0; i < toolTips.size(); ++i) {
      std::string& tip = toolTips[i];
      if (tip.empty() || tip.back() != '*') continue;
      state |= object_state::kToolTipStar[i];
      tip.pop_back();
    }
    // The second and third tooltips default to the first, star included.
    const uint32_t firstStar = state & object_state::kToolTipStar[0];
    if (toolTips[1].empty() && firstStar) state |= object_state::kToolTipStar[1];
    if (toolTips[2].empty() && firstStar) state |= object_state::kToolTipStar[2];
    for (size_t i = 0; i < toolTips.size(); ++i) toolTipScreens[i] = FindHap(screens, toolTips[i]);
  }

  if (!udefxp.empty()) SetUserText(std::move(udefxp));

  owner.hap = FindHap(screens, owner.name);
  if (parent) Unlink();
  CHap* screen = owner.hap;
  if (screen && screen->root && sysPar != 0) {
    if (Cobjects* found = screen->root->FindById(sysPar, kUnlimitedDepth)) found->AddChild(this);
  }
}

std::unique_ptr<Cobjects> Cobjects::Clone() const { return CloneOf(*this); }

int32_t Cobjects::GetValue() const {
  if (flags & object_flags::kGroup) return groupValue;
  return static_cast<int32_t>(state & object_state::kOn);
}

void Cobjects::SetFloatValue(float, bool notify) {
  Invalidate();
  if (notify && Owner()) Owner()->OnSelectionChanged(this);
}

void Cobjects::SetOn(int32_t on, bool notify) {
  if (flags & object_flags::kGroup) {
    // The member of that value turns on; only a notifying call tells the owner (a refresh that shows
    // a stored choice must not act as if the player had chosen it).
    for (Cobjects* child = LastChild(); child; child = child->PreviousSibling()) {
      if ((child->flags & object_flags::kRadio) && child->udef == on) {
        child->SetOn(1, notify);
        groupValue = on;
        return;
      }
    }
    return;
  }
  if (((state & object_state::kOn) != 0) == (on != 0)) return;
  const uint32_t wanted = on != 0 ? (state | object_state::kOn) : (state & ~object_state::kOn);
  SetState(wanted, false, 0, gui_notice::kFocusGained, 0, 0, 0, notify);
}

void Cobjects::SetText(const char*, bool notify) {
  Invalidate();
  if (notify && Owner()) Owner()->OnSelectionChanged(this);
}

void Cobjects::SetUserText(std::string text) {
  udefxp = std::move(text);
  if (udefxp.empty()) {
    runtimeFlags &= ~runtime_flags::kOwnsUserText;
    return;
  }
  runtimeFlags |= runtime_flags::kOwnsUserText;
  const size_t length = udefxp.size();
  if (length >= 2 && udefxp[length - 2] == '$') {
    const char suffix = udefxp[length - 1];
    runtimeBytes[3] = suffix >= '0' && suffix <= '9' ? static_cast<uint8_t>(suffix - '0')
                                                     : static_cast<uint8_t>(suffix);
  }
}

std::string_view Cobjects::UserText() const {
  const size_t length = udefxp.size();
  if (length >= 2 && udefxp[length - 2] == '$') return std::string_view(udefxp).substr(0, length - 2);
  return udefxp;
}

void Cobjects::SetToolTip(const char* text, int which) {
  if ((flags & object_flags::kToolTipScreens) || which < 0 || which > 2) return;
  toolTips[static_cast<size_t>(which)] = text != nullptr ? text : "";
}

void Cobjects::ClearRadioSiblings(bool notify) {
  for (Cobjects* child = FirstChild(); child; child = child->NextSibling())
    if (child->flags & object_flags::kRadio) child->SetState(child->state & ~object_state::kOn, notify);
}
