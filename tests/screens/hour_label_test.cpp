/*
 * Checks how a clock slot turns into a tooltip and a picture frame. Both tests send slots through
 * SetHourLabel on one picture, varying the option word for the hour format, and the clock flags
 * and frame count for the frame. The style table is shared beyond the fixture, so it is refilled
 * before and after each test.
 */
#include "screens/hour_label.h"

#include <gtest/gtest.h>

#include "data/game_options.h"
#include "gui/interface_tables.h"
#include "gui/ob_bitmap.h"
#include "screens/interface_options.h"
#include "world/game_state.h"

namespace hour_label_test {

constexpr int32_t kClockStyle = 5;

class HourLabel : public testing::Test {
 protected:
  HourLabel() {
    UiTables().bitmapStyles.assign(kBitmapStyleCount, BitmapStyle{});
    picture.bitmapStyles[0] = kClockStyle;
  }
  ~HourLabel() override { UiTables().bitmapStyles.assign(kBitmapStyleCount, BitmapStyle{}); }

  void Show(int slot) {
    // Cleared first, so a redraw bit seen afterwards was set by this very call.
    picture.state &= ~object_state::kNeedsRedraw;
    SetHourLabel(picture, slot, state, options);
  }

  Cobddbitmap picture;
  CGameState state{};
  GameOptions options{};
};

TEST_F(HourLabel, TheTooltipNamesTheHourInTwelveOrTwentyFourHours) {
  struct Row {
    int slot;
    const char* twelve;
    const char* twentyFour;
  };
  // A slot spans two hours: slot 7 is hour 14. Slots 12 and -3 both read as midnight.
  const Row rows[] = {
      {0, "12:00am", "00h"}, {1, " 2:00am", "02h"}, {5, "10:00am", "10h"}, {6, "12:00pm", "12h"},
      {7, " 2:00pm", "14h"}, {11, "10:00pm", "22h"}, {12, "12:00am", "00h"}, {-3, "12:00am", "00h"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    options.flagWords[interface_option::kWord] = 0;
    Show(row.slot);
    EXPECT_EQ(picture.toolTips[0], row.twelve);
    EXPECT_TRUE(picture.state & object_state::kNeedsRedraw);
    options.flagWords[interface_option::kWord] = interface_option::kTwentyFourHours;
    Show(row.slot);
    EXPECT_EQ(picture.toolTips[0], row.twentyFour);
  }
}

TEST_F(HourLabel, TheOtherKindOfDayTakesTheSecondStripOrTheMirroredFirst) {
  Show(3);
  EXPECT_EQ(picture.currentFrame, 3);
  EXPECT_FALSE(picture.flags & 0x100);

  state.clockFlags = clock_flags::kDayParity;
  // Twenty-four frames hold a second strip: slot 3 gives 12 + 3 = 15.
  UiTables().bitmapStyles[kClockStyle].frameCount = 24;
  Show(3);
  EXPECT_EQ(picture.currentFrame, 15);
  EXPECT_FALSE(picture.flags & 0x100);

  // With twelve frames the strip runs backwards and mirrored: 12 - 3 = 9.
  UiTables().bitmapStyles[kClockStyle].frameCount = 12;
  Show(3);
  EXPECT_EQ(picture.currentFrame, 9);
  EXPECT_TRUE(picture.flags & 0x100);

  state.clockFlags = 0;
  Show(3);
  EXPECT_FALSE(picture.flags & 0x100);
}

}  // namespace hour_label_test
