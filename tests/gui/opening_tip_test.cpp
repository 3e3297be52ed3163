// The tip a game opens with: which tip follows which, and when the popup opens.
#include "gui/opening_tip.h"

#include <gtest/gtest.h>

#include "data/game_options.h"
#include "gui_fixture.h"

namespace opening_tip_test {

constexpr uint32_t kTipShowBit = 1u << 18;  // word 3, "bnotipshow:"

// Tips in rows 0..5 and 9; the rest empty.
std::vector<TipOfDayRow> Tips() {
  std::vector<TipOfDayRow> tips(kTipOfDayCount);
  // The gap at rows 6 to 8 gives the start-over case, and row 9 beyond it can be reached only from
  // row 8.
  for (const int row : {0, 1, 2, 3, 4, 5, 9}) tips[static_cast<size_t>(row)].text = "tip";
  return tips;
}

TEST(NextTipOfDay, AdvancesAndStartsOverAtTheEndOrAnEmptyTip) {
  std::vector<TipOfDayRow> tips = Tips();
  // Only the following row's text decides: row 8 is empty itself, yet leads to 9. Starting over
  // means row 1, not row 0, although row 0 holds a tip. Positions outside the table, such as -7
  // and 600, also give 1.
  const struct {
    int32_t current, next;
  } cases[] = {{0, 1}, {1, 2}, {4, 5}, {5, 1} /* row 6 is empty */, {8, 9}, {-7, 1}, {600, 1}};
  for (const auto& c : cases) EXPECT_EQ(NextTipOfDay(c.current, tips), c.next) << c.current;

  // With text in the last row the step from 510 to 511 is allowed, so the start over from 511
  // comes from the table's end and not from an empty tip.
  tips.back().text = "the last row";
  EXPECT_EQ(NextTipOfDay(kTipOfDayCount - 2, tips), kTipOfDayCount - 1);
  EXPECT_EQ(NextTipOfDay(kTipOfDayCount - 1, tips), 1) << "no row 512";
  // The answer is 1 even for an empty table, so a caller must check the row exists before reading
  // it.
  EXPECT_EQ(NextTipOfDay(3, {}), 1) << "no tips loaded";
}

class OpeningTip : public GuiFixture {
 protected:
  // Everything here favours opening: the popup's screen exists, the show bit is set, and row 4,
  // which follows 3, has text. Each test then takes one condition away.
  OpeningTip() {
    AddScreen(kTipPopupScreen);
    options.flagWords[3] |= kTipShowBit;
    options.nextTipOfDay = 3;
  }
  GameOptions options;
  std::vector<TipOfDayRow> tips = Tips();
};

TEST_F(OpeningTip, OpensThePopupOnTheNextTip) {
  EXPECT_TRUE(ShowOpeningTip(gui, options, tips, false));
  EXPECT_EQ(options.nextTipOfDay, 4);
  EXPECT_EQ(gui.PopupCount(), 1);
}

TEST_F(OpeningTip, StaysClosedWhenSwitchedOffInTheTutorialOrBehindAnotherPopup) {
  // Works on a copy, so the fixture's options keep the show bit and the later refusals have
  // another cause.
  GameOptions off = options;
  off.flagWords[3] &= ~kTipShowBit;
  EXPECT_FALSE(ShowOpeningTip(gui, off, tips, false));
  EXPECT_EQ(off.nextTipOfDay, 3);
  EXPECT_FALSE(ShowOpeningTip(gui, options, tips, true)) << "the tutorial";
  EXPECT_EQ(options.nextTipOfDay, 3);
  EXPECT_EQ(gui.PopupCount(), 0);

  AddScreen("POP_OTHER");
  ASSERT_TRUE(gui.OpenHapPopup("POP_OTHER", 0, kCentredX, -1));
  EXPECT_FALSE(ShowOpeningTip(gui, options, tips, false)) << "a popup is open";
  EXPECT_EQ(options.nextTipOfDay, 3);
  // Still the one popup opened above. Each refusal also leaves nextTipOfDay at 3, so no tip is
  // skipped unseen.
  EXPECT_EQ(gui.PopupCount(), 1);
}

}  // namespace opening_tip_test
