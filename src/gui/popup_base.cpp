/*
 * Decides what a mouse click on a popup's frame does. HandleMessage either stores the click for
 * the manager to collect through TakePassedClick, or keeps it and plays the refusal sound. The
 * popup is not closed here, since the frame is still handling the click.
 */
#include "gui/popup_base.h"

#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "platform/window_messages.h"

namespace {

constexpr float kDefaultVolume = -1.0f;
constexpr int kFramePopupFlags = 2;

bool PassesOn(int message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
         message == WM_RBUTTONDBLCLK;
}

}  // namespace

void CHpopupbase::HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t keys, int x, int y,
                                Cobjects* frame, int) {
  if (message < static_cast<int>(WM_LBUTTONDOWN) || message > static_cast<int>(WM_RBUTTONDBLCLK) || frame == nullptr)
    return;
  const bool keepOpen = (frame->runtimeBytes[kFramePopupFlags] & popup_flags::kKeepOpen) != 0;
  if (!keepOpen && PassesOn(message)) {
    // There is one slot, so a later click replaces one not yet collected. A frame without a child
    // stores nothing.
    if (Cobjects* popup = frame->FirstChild()) passed_ = PassedClick{popup, message, keys, x, y};
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) manager_.closePopupsRequest = true;
    return;
  }
  if (keepOpen || message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONDOWN ||
      message == WM_MBUTTONUP)
    manager_.Services().PlayInterfaceSound(gui_sound::kRefused, kDefaultVolume);
}

std::optional<CHpopupbase::PassedClick> CHpopupbase::TakePassedClick() {
  // Copied before the reset, so each click is handed out once.
  std::optional<PassedClick> taken = passed_;
  passed_.reset();
  return taken;
}
