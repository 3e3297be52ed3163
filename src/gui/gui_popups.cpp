// Popups: every popup is a screen's root hung under the current root inside a frame made for it.
// The root counts its open popups and keeps the flags of the last one opened.
#include "gui/platform_object.h"
#include "gui/gui_manager.h"
#include "gui/screen_operations.h"
#include "gui/gui_services.h"
#include "gui/ob_box.h"
#include "gui/screen_list.h"
#include "platform/result_codes.h"

namespace {

constexpr float kDefaultVolume = -1.0f;  // the sound's own volume
constexpr int kPopupFrameStyle = 65;
// A popup taller than the client area less this margin centres in its bounding area instead.
constexpr int kTallPopupMargin = 50;

// Bytes of the current root and of a popup frame.
constexpr int kRootPopupCount = 0;
constexpr int kRootLastPopupFlags = 1;
constexpr int kFramePopupFlags = 2;

// Run before a popup takes over the input and before one is unlinked, so that the platform doesn't
// go on holding an object of the tree that changes.
void ReleaseHeldObjects() {
  CPlatform& platformObject = Platform();
  platformObject.ReleaseHoverObject();
  platformObject.ReleasePressedObject();
  platformObject.ReleaseFocusObject();
}

}  // namespace

// Returns kResultOk or kResultFail. The refusals all come before the tree is touched, so a failed
// call leaves the open popups as they were. An object that already has a parent is refused, since
// it hangs somewhere else.
int32_t CGuiManager::OpenPopup(Cobjects* object, uint8_t flags, int x, int y, uint32_t frameColour, int left,
                               int top, int right, int bottom) {
  if (object == nullptr || currentRoot == nullptr || object->parent != nullptr) return kResultFail;
  // While the last popup opened was modal, nothing more opens, hover popups included; ClosePopup
  // zeroes this byte and so lifts the refusal.
  if (currentRoot->runtimeBytes[kRootLastPopupFlags] & popup_flags::kModal) return kResultFail;
  GuiServices& out = Services();
  if (out.InterfaceBusy()) {
    out.PlayInterfaceSound(gui_sound::kRefused, kDefaultVolume);
    return kResultFail;
  }

  // ClosePopup sets this flag when it brings a replaced popup back. The popup then keeps the
  // previousPopup it already had, so that closing it can go one step further back.
  if (popupReopening) {
    popupReopening = false;
  } else if (!(flags & popup_flags::kHover)) {
    // With no popup open this is null, and storing it wipes a link left from an earlier opening.
    CHap* replaced = ClosePopups();
    if (CHap* screen = object->Owner()) screen->previousPopup = replaced;
  }

  if (!(flags & popup_flags::kKeepOthers)) ReleaseHeldObjects();
  if (PlaysPopupSounds()) out.PlayInterfaceSound(gui_sound::kPopupOpened, kDefaultVolume);

  auto* frame = new Cobbox();
  frame->flags = 0x40 | ((flags & popup_flags::kKeepOthers) ? object_flags::kPassThrough : 0);
  // The frame fills the whole bounding area, not just the popup's own size; x and y below are
  // relative to its corner.
  frame->rect = {left, top, right, bottom};
  frame->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  if (frameColour != 0) {
    frame->style = kPopupFrameStyle;
    frame->runtimeFlags |= runtime_flags::kCustomColour;
    frame->customColour = frameColour;
  } else {
    frame->style = 0;
  }
  // This owner is what marks a popup's frame: ClosePopup removes and LetClicksPastPopup changes
  // only a frame that has it.
  frame->owner.hap = &popupHost;
  frame->runtimeBytes[kFramePopupFlags] = flags;
  frame->AddChild(object);

  const int width = object->rect[2] - object->rect[0];
  const int height = object->rect[3] - object->rect[1];
  const int areaHeight = bottom - top;
  // -1 asks for centring on that axis. An area from 100 to 700 with a popup 200 wide gives x =
  // 200, which is 300 on the screen.
  if (x == -1) x = (right - left - width) / 2;
  if (y == -1) {
    const int clientHeight = ScreenHeight();
    y = height > clientHeight - kTallPopupMargin ? (areaHeight - height) / 2 : (clientHeight - height) / 2 - top;
  }
  RectMoveTo(object->rect, x, y);

  currentRoot->AddChild(frame);
  object->flags |= kAlwaysRedraw;
  ++currentRoot->runtimeBytes[kRootPopupCount];
  currentRoot->runtimeBytes[kRootLastPopupFlags] = flags;
  return kResultOk;
}

// The option carries the popup flags, of which the low byte counts. The frame has no colour and
// spans the client area.
void CGuiManager::OpenPopup(Cobjects& root, int x, int y, int option) {
  OpenPopup(&root, static_cast<uint8_t>(option), x, y, 0, 0, 0, ScreenWidth(), ScreenHeight());
}

// Gives an open popup's frame the two marks that OpenPopup would have set for kKeepOthers; an
// object not in a popup frame is left alone.
void CGuiManager::LetClicksPastPopup(Cobjects& popupRoot) {
  Cobjects* frame = popupRoot.parent;
  if (frame == nullptr || frame->owner.hap != &popupHost) return;
  frame->flags |= object_flags::kPassThrough;
  frame->runtimeBytes[kFramePopupFlags] |= popup_flags::kKeepOthers;
}

void CGuiManager::ClosePopup(Cobjects* object, bool noReopen) {
  if (object == nullptr) return;
  ReleaseHeldObjects();
  // Read before the unlinking, because the frame and, through it, the root are still needed
  // afterwards. The object itself is not deleted here.
  Cobjects* frame = object->parent;
  object->Unlink();
  // A screen closed where it hangs (a menu screen, a panel) leaves its parent be: only a popup's
  // frame, made by the popup host, goes with it.
  if (frame != nullptr && frame->owner.hap != &popupHost) {
    object->flags &= ~kAlwaysRedraw;
    frame->Invalidate();
    return;
  }
  uint8_t frameFlags = 0;
  Cobjects* root = nullptr;
  if (frame) {
    frameFlags = frame->runtimeBytes[kFramePopupFlags];
    root = frame->parent;
    frame->Unlink();
    if (frame->ChildCount() == 0 && (frame->runtimeFlags & runtime_flags::kMadeAtRunTime)) delete frame;
  }
  object->flags &= ~kAlwaysRedraw;
  if (root == nullptr) root = currentRoot;
  if (root) {
    uint8_t& count = root->runtimeBytes[kRootPopupCount];
    // The count is an unsigned byte, so going below 0 would wrap to 255.
    if (count > 0) --count;
    root->runtimeBytes[kRootLastPopupFlags] = 0;
    if (count == 0) root->flags &= ~kAlwaysRedraw;
  }
  if (object == hoverPopup) {
    hoverPopup = nullptr;
    hoverPopupOpen = false;
  }
  if (PlaysPopupSounds()) Services().PlayInterfaceSound(gui_sound::kPopupClosed, kDefaultVolume);

  // A hover popup closed no other popup when it opened, so there is none to bring back.
  if (frameFlags & popup_flags::kHover) return;
  CHap* screen = object->Owner();
  if (noReopen || screen == nullptr || screen->previousPopup == nullptr) return;
  CHap* previous = screen->previousPopup;
  // Cleared first, so that closing this screen again doesn't reopen the same popup twice.
  screen->previousPopup = nullptr;
  popupReopening = true;
  previous->OpenPopup(previous->openParam, previous->items.get(), -1, -1);
  popupReopening = false;  // also when the reopened screen had no root to open
}

// Returns the screen of the first popup found in child order, which OpenPopup stores as the one to
// come back to.
CHap* CGuiManager::ClosePopups() {
  if (currentRoot == nullptr) return nullptr;
  CHap* first = nullptr;
  for (Cobjects* child = currentRoot->FirstChild(); child;) {
    // Fetched first, since closing unlinks the frame and may delete it.
    Cobjects* following = child->NextSibling();
    CHap* frameOwner = child->Owner();
    Cobjects* popup = child->FirstChild();
    if (frameOwner && (frameOwner->hapFlags & hap_flags::kPopupHost) && popup) {
      CHap* screen = popup->Owner();
      if (first == nullptr) first = screen;
      // Closing to make room reopens nothing.
      if (screen && screen->root == popup) {
        screen->Close(1);
      } else {
        ClosePopup(popup, true);
      }
    }
    child = following;
  }
  return first;
}

// A null name is looked up as an empty one, and kCentredX becomes the -1 that OpenPopup centres
// on. True means that a screen with a root came back.
bool CGuiManager::OpenHapPopup(const char* screenName, int32_t param, int x, int y) {
  const CHap* screen = ::OpenHapPopup(ScreenSet(), screenName != nullptr ? screenName : "", BindingValue::Number(param),
                                     x == kCentredX ? -1 : x, y, BindingValue::Number(kKeepRootValue), false);
  return screen != nullptr && screen->root != nullptr;
}
