// Timed screen calls: the window thread runs a pass from the main loop's idle branch and from the
// window procedure.
#include "gui/screen.h"
#include "screens/game_interface.h"

void CGameInterface::AddHapTimer(CHap* screen, int32_t code) { timers.AddTail(new CHapTimer(screen, code)); }

void CGameInterface::ClearHapTimers() {
  while (auto* timer = static_cast<CHapTimer*>(timers.first)) {
    if (timer->hap != nullptr) timer->hap->timerState = 0;
    timers.Remove(timer);
    delete timer;
  }
}

// An item that reported done stays for one more pass; a timer without a screen never finishes.
void CGameInterface::RunHapTimers() {
  auto* timer = static_cast<CHapTimer*>(timers.first);
  while (timer != nullptr) {
    auto* next = static_cast<CHapTimer*>(timer->next);
    if (timer->done != 0) {
      timers.Remove(timer);
      delete timer;
    } else if (timer->hap != nullptr) {
      timer->done = timer->hap->OnTimer(timer->code);
    }
    timer = next;
  }
}
