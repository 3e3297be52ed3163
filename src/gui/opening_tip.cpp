/*
 * Picks the next tip of the day and opens the popup for it. The index in the options is the only
 * memory between calls: it is advanced first and then handed to the popup as its parameter.
 */
#include "gui/opening_tip.h"

#include "data/game_options.h"
#include "gui/gui_manager.h"

namespace {

constexpr uint32_t kTipShowBit = 1u << 18;  // word 3, "bnotipshow:"
constexpr int32_t kFirstTip = 1;

bool HoldsTip(const std::vector<TipOfDayRow>& tips, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < tips.size() && !tips[static_cast<size_t>(index)].text.empty();
}

}  // namespace

int32_t NextTipOfDay(int32_t current, const std::vector<TipOfDayRow>& tips) {
  const int32_t next = current + 1;
  // A gap in the table restarts the cycle rather than being skipped: if row 7 is empty, 6 leads to
  // 1. Row 1 itself is returned unchecked.
  if (next < kFirstTip || next >= kTipOfDayCount || !HoldsTip(tips, next)) return kFirstTip;
  return next;
}

bool ShowOpeningTip(CGuiManager& gui, GameOptions& options, const std::vector<TipOfDayRow>& tips, bool tutorialActive) {
  if ((options.flagWords[3] & kTipShowBit) == 0 || tutorialActive || gui.PopupCount() > 0) return false;
  // Stored before the popup opens, so the index advances even when opening fails.
  options.nextTipOfDay = NextTipOfDay(options.nextTipOfDay, tips);
  return gui.OpenHapPopup(kTipPopupScreen, options.nextTipOfDay, kCentredX, -1);
}
