/*
 * Sends messages and setter calls to slide bars and scroll bars, then checks two results: the
 * thumb position, a fraction from 0 to 1, and the events the owning screen recorded. Tables of
 * cases reuse one bar from the fixture, so each case first puts back the fields it depends on and
 * empties the event log where it checks it. The scroll bar tests build a bar out of a slide bar
 * and arrows, and follow input from those parts back to the scroll bar's owner. Range conversions
 * are tested in both directions, from position to value and from value to position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/platform_object.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen_list.h"
#include "gui/shared_part_screens.h"
#include "shell_support/held_keys.h"
#include "platform/window_messages.h"
#include "recording_screen.h"

namespace slide_bar_test {

// The bar points at the screen through its owner field. It is declared after the screen and is
// therefore destroyed before it.
class SlideBarTest : public testing::Test {
 protected:
  // A horizontal slide bar 100 by 12 at (0, 0), owned by the recording screen.
  Cobslidebar& Bar(float position, uint32_t flags = 0, float numStops = 0) {
    // Only the fields set here are put back between cases. The state bits, the range and the
    // exponent keep what an earlier step left in them.
    bar.rect = {0, 0, 100, 12};
    bar.flags = flags;
    bar.numStops = numStops;
    bar.position = position;
    // Undo swaps with this field, so it starts equal to the position and holds nothing from an
    // earlier case.
    bar.previousPosition = position;
    bar.owner.hap = &screen;
    return bar;
  }

  ScreenList list;
  RecordingScreen screen{list, "OWNER"};
  HeldKeys keys;
  Cobslidebar bar;
};

TEST_F(SlideBarTest, ScaledValuesFollowTheRangeAndTheExponent) {
  struct Case {
    int32_t iMax;
    float expNum, position, scaled;
    int32_t scaledInt;
  };
  // The value is iMax times the position, raised to expNum unless that is 0: 100 times 0.5 is 50,
  // and squared it is 2500. The integer form rounds halves away from zero, so 3.5 gives 4 and -3.5
  // gives -4.
  const Case cases[] = {
      {100, 0, 0.5f, 50.0f, 50},   {100, 2, 0.5f, 2500.0f, 2500}, {100, 0.5f, 0.0f, 0.0f, 0},
      {7, 0, 0.5f, 3.5f, 4},       {-7, 0, 0.5f, -3.5f, -4},
  };
  for (const Case& c : cases) {
    bar.iMax = c.iMax;
    bar.expNum = c.expNum;
    bar.position = c.position;
    EXPECT_FLOAT_EQ(bar.GetScaledValue(), c.scaled) << c.iMax << " " << c.expNum;
    EXPECT_EQ(bar.GetScaledIntValue(), c.scaledInt) << c.iMax << " " << c.expNum;
  }
  // The position is still 0.5 from the last case, so this asks for the square root of -50, which
  // is not a number. The integer form must catch that before converting, because the conversion of
  // a NaN to an integer is undefined in C++.
  bar.iMax = -100;
  bar.expNum = 0.5f;
  EXPECT_TRUE(std::isnan(bar.GetScaledValue()));
  EXPECT_EQ(bar.GetScaledIntValue(), 0) << "a root of a negative range has a defined integer";
  // The cube of the largest int32_t is about 1e28, far outside the integer range, so the result is
  // held at the maximum.
  bar.iMax = std::numeric_limits<int32_t>::max();
  bar.expNum = 3;
  bar.position = 1;
  EXPECT_EQ(bar.GetScaledIntValue(), std::numeric_limits<int32_t>::max());
}

TEST_F(SlideBarTest, KeysStepAndSnapToTheStops) {
  struct Case {
    const char* name;
    float numStops, start;
    uint32_t flags, key;
    bool shift, alt;
    float expected;
  };
  // The step is one stop, here a tenth, or 0.01 on a bar without stops, and Alt divides that by
  // ten. With stops the result is then rounded to the nearest one: 0.34 less 0.1 is 0.24, which
  // becomes 0.2.
  const Case cases[] = {
      {"right with ten stops", 10, 0.3f, 0, VK_RIGHT, false, false, 0.4f},
      {"Shift+right runs to the end", 10, 0.3f, 0, VK_RIGHT, true, false, 1.0f},
      {"left snaps to a stop", 10, 0.34f, 0, VK_LEFT, false, false, 0.2f},
      {"continuous right", 0, 0.5f, 0, VK_RIGHT, false, false, 0.51f},
      {"Alt makes the step finer", 0, 0.5f, 0, VK_RIGHT, false, true, 0.501f},
      {"reversed", 0, 0.5f, slide_bar_flags::kReversed, VK_RIGHT, false, false, 0.49f},
      {"vertical up goes toward the top", 0, 0.5f, slide_bar_flags::kVertical, VK_UP, false, false, 0.49f},
      {"vertical down goes toward the bottom", 0, 0.5f, slide_bar_flags::kVertical, VK_DOWN, false, false, 0.51f},
      {"other keys do nothing", 10, 0.3f, 0, VK_SHIFT, false, false, 0.3f},
  };
  for (const Case& c : cases) {
    Bar(c.start, c.flags, c.numStops);
    // Lets go of the keys held for the previous case. No case asks for Shift and Alt together, so
    // at most one of the next two lines runs.
    keys.Hold({});
    if (c.shift) keys.Hold({VK_SHIFT});
    if (c.alt) keys.Hold({VK_MENU});
    screen.events.clear();
    EXPECT_EQ(bar.HandleMessage(gui_message::kKeyDown, c.key, 0, 0), 0) << c.name;
    EXPECT_NEAR(bar.position, c.expected, 1e-5f) << c.name;
    // Both numbers are literals from the table, so comparing them exactly is sound. They are equal
    // only in the last row, where the key does nothing.
    EXPECT_EQ(screen.events.empty(), c.expected == c.start) << c.name << ": the owner hears of a change only";
  }
}

TEST_F(SlideBarTest, WheelMovesByItsNotchesWithoutSnapping) {
  struct Case {
    const char* name;
    uint32_t flags;
    int notches;
    bool shift;
    float numStops, expected;
  };
  // A notch moves 1.2 times the key step: 0.012 without stops, and 1.2 / 4 = 0.3 with four stops.
  // That takes 0.5 to 0.8, where snapping would have given 0.75. Shift makes the notch ten times
  // as large, 0.12.
  const Case cases[] = {
      {"one notch", 0, 1, false, 0, 0.512f},
      {"with Shift", 0, 1, true, 0, 0.62f},
      {"toward the player", 0, -2, false, 0, 0.476f},
      {"vertical: away from the player is up", slide_bar_flags::kVertical, 1, false, 0, 0.488f},
      {"vertical reversed", slide_bar_flags::kVertical | slide_bar_flags::kReversed, 1, false, 0, 0.512f},
      {"stops set the step but do not snap", 0, 1, false, 4, 0.8f},
      {"clamped at the end", 0, 50, true, 0, 1.0f},
  };
  for (const Case& c : cases) {
    Bar(0.5f, c.flags, c.numStops);
    screen.events.clear();
    // Shift travels inside the wheel parameter here, while the key test holds it down in the
    // keyboard state.
    EXPECT_EQ(bar.HandleMessage(gui_message::kWheel, WheelParam(c.notches, c.shift ? MK_SHIFT : 0), 0, 0), 0)
        << c.name;
    EXPECT_NEAR(bar.position, c.expected, 1e-5f) << c.name;
    // Each message gives a single event, even one of 50 notches. The parentheses are empty because
    // the bar has no name in this test.
    EXPECT_EQ(screen.events, std::vector<std::string>{"Selection()"}) << c.name;
  }
}

TEST_F(SlideBarTest, DragFollowsThePointerAndBackspaceUndoesToWhereThePointerEntered) {
  Bar(0.2f);
  // Gaining the hover is what stores 0.2 as the place that undo goes back to. The moves that
  // follow must not overwrite it.
  bar.HandleMessage(gui_notice::kHoverGained, 0, 0, 0);
  EXPECT_EQ(bar.HandleMessage(gui_message::kMouseMove, 0, 50, 6), 0);
  EXPECT_FLOAT_EQ(bar.position, 0.2f) << "without a held button the pointer moves nothing";

  bar.state |= object_state::kButtonHeld;
  // The track runs from 4 to 96 (a third of the 12-pixel thickness in from each end); the thumb's
  // middle, 1 pixel on, follows the pointer.
  bar.HandleMessage(gui_message::kMouseMove, 0, 50, 6);
  // The pointer at 50 is 46 pixels past the track's start at 4. The 1 pixel offset makes that 47,
  // out of a track length of 96 - 4 = 92.
  EXPECT_FLOAT_EQ(bar.position, 47.0f / 92.0f);
  bar.HandleMessage(gui_message::kMouseMove, 0, 500, 6);
  EXPECT_FLOAT_EQ(bar.position, 1.0f);
  // The direction is changed in the middle of the drag, so the same pointer place now gives the
  // opposite end.
  bar.flags = slide_bar_flags::kReversed;
  bar.HandleMessage(gui_message::kMouseMove, 0, 500, 6);
  EXPECT_FLOAT_EQ(bar.position, 0.0f) << "a reversed bar reaches 1 at its left end";

  EXPECT_EQ(bar.HandleMessage(gui_message::kChar, VK_BACK, 0, 0), 1);
  EXPECT_FLOAT_EQ(bar.position, 0.0f) << "no undo while the button is held";
  // Once the button is up, the same key swaps the position with the stored one. The stored value
  // becomes 0, which is what the next Toggle brings back.
  bar.state &= ~object_state::kButtonHeld;
  bar.HandleMessage(gui_message::kChar, VK_BACK, 0, 0);
  EXPECT_FLOAT_EQ(bar.position, 0.2f);
  bar.Toggle();
  EXPECT_FLOAT_EQ(bar.position, 0.0f) << "a second undo returns";
}

// A press takes the hover, marks the button as held and moves the thumb, in one call. The owner
// hears of it in that order: enter, action, selection.
TEST_F(SlideBarTest, PressPutsTheThumbAtThePointerAndDoubleClickAtItsPlace) {
  Bar(0.2f);
  bar.name = "BAR";
  EXPECT_EQ(bar.OnMouseButton(gui_message::kLeftDown, MK_LBUTTON, 50, 6), 0);
  EXPECT_TRUE(bar.IsHover());
  EXPECT_TRUE(bar.state & object_state::kButtonHeld);
  EXPECT_FLOAT_EQ(bar.position, 47.0f / 92.0f);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"Enter(BAR)", "Action(BAR)", "Selection(BAR)"}));
  bar.OnMouseButton(gui_message::kLeftUp, 0, 50, 6);
  EXPECT_FALSE(bar.state & object_state::kButtonHeld);
  bar.HandleMessage(gui_message::kChar, VK_BACK, 0, 0);
  EXPECT_FLOAT_EQ(bar.position, 0.2f) << "undo goes back to where the press found it";
  EXPECT_FALSE(bar.IsHover()) << "and lets go of the hover";

  bar.doubleClickPosition = 0.75f;
  bar.OnMouseButton(gui_message::kLeftDoubleClick, 0, 50, 6);
  EXPECT_FLOAT_EQ(bar.position, 0.75f);
  // A stored double-click place of 0 sends the thumb to the middle, not to the start of the bar.
  bar.doubleClickPosition = 0;
  bar.OnMouseButton(gui_message::kLeftDoubleClick, 0, 50, 6);
  EXPECT_FLOAT_EQ(bar.position, 0.5f);
  // The bar goes away with the fixture, so the hover taken by the double clicks is released first,
  // or the platform object could be left pointing at it.
  Platform().ReleaseHoverObject();
}

TEST_F(SlideBarTest, ReadOnlyBarIgnoresEveryMessageAndAShortBarHasNoTrack) {
  Bar(0.5f, slide_bar_flags::kReadOnly);
  // With the button marked as held, a mouse move would drag the thumb on an ordinary bar, so the
  // loop really tests the read-only flag.
  bar.state |= object_state::kButtonHeld;
  for (int message : {gui_message::kKeyDown, gui_message::kWheel, gui_message::kMouseMove, gui_message::kChar,
                      gui_notice::kHoverGained, gui_notice::kHoverLost}) {
    EXPECT_EQ(bar.HandleMessage(message, message == gui_message::kWheel ? WheelParam(3) : VK_RIGHT, 0, 0), 0);
    EXPECT_FLOAT_EQ(bar.position, 0.5f) << message;
  }
  for (int message : {gui_message::kLeftDown, gui_message::kLeftDoubleClick}) bar.OnMouseButton(message, 0, 10, 6);
  EXPECT_FLOAT_EQ(bar.position, 0.5f);
  EXPECT_FALSE(bar.IsHover());
  EXPECT_TRUE(screen.events.empty());

  Bar(0.5f);
  // The margins are a third of the thickness at each end, 4 + 4 = 8 pixels, which is more than the
  // length of 6. Without a track there is nothing to divide by, and the position stays as it was.
  bar.rect = {0, 0, 6, 12};  // shorter than its margins
  bar.state |= object_state::kButtonHeld;
  bar.HandleMessage(gui_message::kMouseMove, 0, 3, 6);
  EXPECT_FLOAT_EQ(bar.position, 0.5f);
}

TEST_F(SlideBarTest, SetFloatValueClampsRemembersAndNotifiesOnlyChanges) {
  Bar(0.5f);
  bar.SetFloatValue(2.0f, true);
  EXPECT_FLOAT_EQ(bar.position, 1.0f);
  EXPECT_FLOAT_EQ(bar.previousPosition, 0.5f);
  // Setting 1 again changes nothing and sends no event. The NaN becomes 0, but its call asks for
  // no notice, so the log holds just the event of the first call.
  bar.SetFloatValue(1.0f, true);
  bar.SetFloatValue(std::numeric_limits<float>::quiet_NaN(), false);
  EXPECT_FLOAT_EQ(bar.position, 0.0f);
  EXPECT_EQ(screen.events, std::vector<std::string>{"Selection()"});
}

class ScrollBarTest : public testing::Test {
 protected:
  ScreenList list;
  RecordingScreen screen{list, "OWNER"};
  HeldKeys keys;
};

TEST_F(ScrollBarTest, PartsArePlacedForTheOrientationAndReportToTheOwner) {
  Cobscrollbar vertical(slide_bar_flags::kVertical, 0, 0, 10, 100, 0.25f, 7);
  ASSERT_NE(vertical.slideBar, nullptr);
  // The arrows are squares as wide as the bar, 10 by 10, which leaves 10 to 90 of the 100 pixels
  // for the slide bar.
  EXPECT_EQ(vertical.slideBar->rect, (ObRect{0, 10, 10, 90}));
  EXPECT_EQ(vertical.slideBar->flags, slide_bar_flags::kVertical | 0x80400u);
  // The slide bar belongs to a screen shared by scroll bars, not to the scroll bar's own owner.
  // That shared screen receives the input of the parts and passes the result on.
  EXPECT_EQ(vertical.slideBar->Owner(), &SharedScrollBarScreen());
  EXPECT_FLOAT_EQ(vertical.GetFloatValue(), 0.25f);
  ASSERT_NE(vertical.arrows[0], nullptr);
  EXPECT_EQ(vertical.arrows[0]->rect, (ObRect{0, 0, 10, 10}));
  EXPECT_EQ(vertical.arrows[1]->rect, (ObRect{0, 90, 10, 100}));
  EXPECT_EQ(vertical.LastChild(), vertical.slideBar);

  Cobscrollbar horizontal(slide_bar_flags::kNoArrows, 0, 0, 100, 10, 0, 0);
  // Without arrows the 10 pixels at each end are still left free, and the slide bar is the only
  // child.
  EXPECT_EQ(horizontal.slideBar->rect, (ObRect{10, 0, 90, 10}));
  EXPECT_EQ(horizontal.arrows[0], nullptr);
  EXPECT_EQ(horizontal.ChildCount(), 1);

  // An arrow pressed moves the bar one notch toward its end; the owner hears it as the scroll bar's.
  vertical.owner.hap = &screen;
  vertical.name = "BAR";
  // A press on an arrow counts as one wheel notch, 0.012, so 0.25 becomes 0.262.
  SharedScrollBarScreen().OnObjectAction(vertical.arrows[1]);
  EXPECT_NEAR(vertical.GetFloatValue(), 0.262f, 1e-5f) << "the lower arrow of a vertical bar moves down";
  EXPECT_EQ(screen.events, std::vector<std::string>{"Selection(BAR)"});
  SharedScrollBarScreen().HandleMessage(0, 0, 0, gui_message::kKeyDown, VK_UP, 0, 0, vertical.arrows[0], 0);
  // A key moves by the smaller key step: 0.262 - 0.01 = 0.252.
  EXPECT_NEAR(vertical.GetFloatValue(), 0.252f, 1e-5f) << "keys over an arrow work the bar";
}

TEST_F(ScrollBarTest, ThumbSizeAndUndo) {
  Cobscrollbar bar(slide_bar_flags::kVertical, 0, 0, 10, 100, 0.0f, 0);
  bar.owner.hap = &screen;
  bar.SetThumbSize(0.1f);
  EXPECT_FLOAT_EQ(bar.slideBar->tabSize, 0.2f);
  bar.SetThumbSize(3.0f);
  EXPECT_FLOAT_EQ(bar.slideBar->tabSize, 1.0f);

  // This call is silent but still remembers the old position, 0. The two events counted below
  // therefore come from the two Toggle calls alone.
  bar.SetFloatValue(0.7f, false);
  bar.Toggle();
  EXPECT_FLOAT_EQ(bar.GetFloatValue(), 0.0f);
  bar.Toggle();
  EXPECT_FLOAT_EQ(bar.GetFloatValue(), 0.7f);
  EXPECT_EQ(screen.events.size(), 2u);
  EXPECT_EQ(bar.HandleMessage(gui_message::kWheel, WheelParam(-1), 0, 0), 0) << "messages go to the slide bar";
  EXPECT_NEAR(bar.GetFloatValue(), 0.712f, 1e-5f);
}

}  // namespace slide_bar_test

namespace slide_bar_test {

// A slide bar of range "imax" and exponent "expnum", its three fields at 0.25 and marked drawn.
Cobslidebar& Ranged(Cobslidebar& bar, int32_t iMax, float expNum) {
  bar.iMax = iMax;
  bar.expNum = expNum;
  // 0.25 is none of the results expected in the table, so a setter that leaves its field untouched
  // is noticed.
  bar.tabSize = bar.position = bar.doubleClickPosition = 0.25f;
  bar.state &= ~object_state::kNeedsRedraw;
  return bar;
}

TEST_F(SlideBarTest, RangeValuesSetTheThumbThePositionAndTheSecondPosition) {
  struct Case {
    int32_t iMax;
    float expNum;
    float value;
    float fromInt, fromFloat;
  };
  // A value is turned into a position by undoing the curve and dividing by the range: for 25 with
  // exponent 2 and range 10, the root is 5 and 5 / 10 is 0.5. A range of 0 gives 0 and is never
  // divided by.
  const Case cases[] = {
      {100, 0, 50.0f, 0.5f, 0.5f},
      {100, 0, 49.6f, 0.5f, 0.496f},  // the integer forms round
      {100, 0, 250.0f, 1.0f, 1.0f},   // held to 0..1
      {100, 0, -5.0f, 0.0f, 0.0f},
      {10, 2, 25.0f, 0.5f, 0.5f},     // with "expnum" the value's root
      {0, 0, 50.0f, 0.0f, 0.0f},      // no range
      {100, 0, 0.0f, 0.0f, 0.0f},
      {100, 0, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iMax << " " << c.expNum << " " << c.value);
    // The result of lround on a NaN is unspecified, so the integer forms are given 0 for that row.
    const auto asInt = static_cast<int32_t>(std::isnan(c.value) ? 0 : std::lround(c.value));
    Ranged(bar, c.iMax, c.expNum).SetTabFromInt(asInt);
    EXPECT_FLOAT_EQ(bar.tabSize, c.fromInt);
    Ranged(bar, c.iMax, c.expNum).SetTabFromFloat(c.value);
    EXPECT_FLOAT_EQ(bar.tabSize, c.fromFloat);
    Ranged(bar, c.iMax, c.expNum).SetPositionFromInt(asInt);
    EXPECT_FLOAT_EQ(bar.position, c.fromInt);
    Ranged(bar, c.iMax, c.expNum).SetSecondPositionFromFloat(c.value);
    EXPECT_FLOAT_EQ(bar.doubleClickPosition, c.fromFloat);
    Ranged(bar, c.iMax, c.expNum).SetPositionFromFloat(c.value);
    EXPECT_FLOAT_EQ(bar.position, c.fromFloat);
  }
  // A field that keeps its value is not redrawn.
  Ranged(bar, 100, 0).SetPositionFromInt(25);
  // 25 out of 100 is the 0.25 that is already there, so no redraw is asked for. 26 does change the
  // field.
  EXPECT_FALSE(bar.state & object_state::kNeedsRedraw);
  bar.SetPositionFromInt(26);
  EXPECT_TRUE(bar.state & object_state::kNeedsRedraw);
}

TEST_F(SlideBarTest, SetRangeNeverLeavesAnEmptyRange) {
  bar.expNum = 0;
  bar.SetRange(0);
  EXPECT_EQ(bar.iMax, 1);
  bar.SetRange(40);
  EXPECT_EQ(bar.iMax, 40);
  bar.expNum = 2;
  bar.SetRange(50);
  EXPECT_EQ(bar.iMax, 7);  // the root of 50, rounded
  // With a curve, 0 still gives 1 (its root would be 0), and so does a range that is no number or
  // that rounds to nothing.
  bar.SetRange(0);
  EXPECT_EQ(bar.iMax, 1);
  bar.SetRangeFromFloat(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(bar.iMax, 1);
  bar.expNum = 0;
  bar.SetRangeFromFloat(0.2f);
  // 0.2 rounds to 0, and the range is raised to 1.
  EXPECT_EQ(bar.iMax, 1);
  bar.SetRangeFromFloat(100.0f);
  EXPECT_EQ(bar.iMax, 100);
}

TEST_F(ScrollBarTest, CompareSliderValueShowsAPositionWithoutTellingTheOwner) {
  Cobscrollbar scroll(0, 0, 0, 100, 10, 0.25f, 7);
  scroll.owner.hap = &screen;
  // The redraw mark is cleared and checked on the scroll bar itself, although the position is
  // stored in its slide bar.
  scroll.state &= ~object_state::kNeedsRedraw;
  scroll.CompareSliderValue(0.25f);
  EXPECT_FALSE(scroll.state & object_state::kNeedsRedraw);
  // 1.5 is held to 1 before it is stored, and the changed position marks the bar for drawing.
  scroll.CompareSliderValue(1.5f);
  EXPECT_FLOAT_EQ(scroll.slideBar->position, 1.0f);
  EXPECT_TRUE(scroll.state & object_state::kNeedsRedraw);
  EXPECT_TRUE(screen.events.empty());
}

}  // namespace slide_bar_test
