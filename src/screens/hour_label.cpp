/*
 * Turns a time slot into a picture frame and a tooltip. The day's parity changes only the frame,
 * while the hour comes from the slot alone.
 */
#include "screens/hour_label.h"

#include <atomic>
#include <cstdio>

#include "gui/ob_bitmap.h"
#include "gui/style_tables.h"
#include "screens/interface_options.h"
#include "world/game_state.h"

namespace {

constexpr int kSlots = 12;
constexpr uint32_t kMirrored = 0x100;  // obFlags: the picture is drawn mirrored

}  // namespace

void SetHourLabel(Cobddbitmap& picture, int slot, const CGameState& state, const GameOptions& options) {
  if (slot < 0 || slot >= kSlots) slot = 0;
  const uint32_t clock =
      std::atomic_ref<uint32_t>(const_cast<uint32_t&>(state.clockFlags)).load(std::memory_order_relaxed);
  const BitmapStyle* style = BitmapStyleEntry(picture.bitmapStyles[0]);
  int frame = slot;
  bool mirrored = false;
  if (clock & clock_flags::kDayParity) {
    // The second set ends at frame 11 + 12 = 23, so the style needs at least 24 frames.
    if (style != nullptr && style->frameCount > 2 * kSlots - 1) {
      frame = slot + kSlots;
    } else {
      // Slot 3 gives frame 9 mirrored, and slot 0 gives frame 12.
      frame = kSlots - slot;
      mirrored = true;
    }
  }
  picture.currentFrame = static_cast<int16_t>(frame);
  picture.SetFlags(kMirrored, mirrored);

  const int hour = 2 * slot;
  char text[16];
  if (options.flagWords[interface_option::kWord] & interface_option::kTwentyFourHours) {
    std::snprintf(text, sizeof text, "%02dh", hour);
  } else {
    // Slot 0 reads "12:00am", slot 6 "12:00pm" and slot 7, hour 14, " 2:00pm".
    const int shown = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    std::snprintf(text, sizeof text, "%2d:00%s", shown, hour < 12 ? "am" : "pm");
  }
  picture.SetToolTip(text, 0);
  picture.Invalidate();
}
