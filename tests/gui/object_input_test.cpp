// How objects take clicks, hover, press and focus, and typing into edit fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/platform_object.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"
#include "input_screen.h"
#include "platform/tick_count.h"

namespace object_input_test {

using Events = std::vector<std::string>;

// Input goes straight to the objects, and what they report is read back from the screen that owns
// them. The clock stands still at tick, which makes click times exact.
class ObjectInput : public testing::Test {
 protected:
  ObjectInput() {
    // The clock function captures this fixture, so the destructor has to replace it before the
    // fixture is gone.
    platform::SetTickSource([this] { return tick; });
    root.name = "root";
    // Events reach the screen through owner.hap. An object without it would leave nothing in the
    // log.
    root.owner.hap = &screen;
  }
  ~ObjectInput() override { platform::SetTickSource({}); }

  // A child of the root with that name and flags, owned by the screen.
  template <typename Class = Cobjects>
  Class& Add(const char* name, uint32_t flags) {
    // The root takes the new object over. A test may delete it earlier, as the table tests do
    // between cases.
    auto* object = new Class();
    object->name = name;
    object->flags = flags;
    object->owner.hap = &screen;
    root.AddChild(object);
    return *object;
  }

  // Taking the events also empties the log, so each comparison sees only what happened since the
  // previous call.
  Events TakeEvents() {
    Events taken;
    taken.swap(screen.events);
    return taken;
  }

  uint32_t tick = 5000;
  // The order of these members matters: the screen is built on the list, and the root, declared
  // last, is destroyed first, while the screen its children point to still exists.
  ScreenList list;
  InputScreen screen{list, "S"};
  Cobjects root;
};

TEST_F(ObjectInput, PushButtonClickPressReleaseAndLeave) {
  Cobjects& button = Add("B", 0xC1);

  // The button is not yet the hover object, so the press first gives it the hover and then acts,
  // which is why Enter leads the list.
  button.OnMouseButton(gui_message::kLeftDown, 1, 5, 5);
  EXPECT_EQ(TakeEvents(), (Events{"Enter(B)", "Action(B)", "Selection(B)"}));
  EXPECT_TRUE(button.IsHover());
  EXPECT_TRUE(button.state & object_state::kOn);
  EXPECT_TRUE(button.state & object_state::kButtonHeld);
  // The clock stands at 5000, so the delay is 250 ticks.
  EXPECT_EQ(Platform().clickTime, 5250u) << "a first click waits the click delay";

  // The release reports one Selection for turning off and no Leave, because the button keeps the
  // hover. The second press below depends on that.
  button.OnMouseButton(gui_message::kLeftUp, 0, 5, 5);
  EXPECT_EQ(TakeEvents(), (Events{"Selection(B)"}));
  EXPECT_FALSE(button.state & (object_state::kOn | object_state::kButtonHeld));

  // Pressed again and left while held: the leave turns it off.
  button.OnMouseButton(gui_message::kLeftDown, 1, 5, 5);
  EXPECT_EQ(Platform().clickTime, 5000u) << "the hover object clicks without delay";
  TakeEvents();
  // Losing the hover while held must undo the press, otherwise the button would stay on with no
  // release to come. The change is reported before the Leave.
  Platform().ReleaseHoverObject();
  EXPECT_EQ(TakeEvents(), (Events{"Selection(B)", "Leave(B)"}));
  EXPECT_FALSE(button.state & (object_state::kOn | object_state::kButtonHeld | object_state::kPressed));
}

TEST_F(ObjectInput, OwnerHearsEveryButtonMessageLast) {
  Cobjects& box = Add("X", 0x8);
  // Raw messages are logged only on request, so the other tests' lists hold no Message entries.
  screen.logMessages = true;
  box.OnMouseButton(gui_message::kLeftDoubleClick, 1, 0, 0);
  box.OnMouseButton(gui_message::kRightDown, 2, 0, 0);
  // The notice numbered -1 comes before its Enter, whereas the button messages 515 and 516 follow
  // the events they caused. The second press brings no new Enter, as the object already has the
  // hover.
  EXPECT_EQ(TakeEvents(), (Events{"Message(-1, X)", "Enter(X)", "DoubleClick(X)", "Message(515, X)",
                                  "RightClick(X)", "Message(516, X)"}));
}

// The flags 0x11 and 0x15 differ only in bit 0x4, which lets a member that is on be turned off by
// its own click.
TEST_F(ObjectInput, RadioMembers) {
  struct Case {
    const char* what;
    uint32_t flags;
    bool startsOn;
    bool endsOn;
  } cases[] = {
      {"a radio member clicked while on stays on", 0x11, true, true},
      {"one that may turn off turns off", 0x15, true, false},
      {"an off member turns on", 0x11, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cobjects& member = Add("R", c.flags);
    // The bit is set directly, so no event is sent and no sibling changes before the click.
    if (c.startsOn) member.state |= object_state::kOn;
    member.OnMouseButton(gui_message::kLeftDown, 1, 0, 0);
    EXPECT_EQ((member.state & object_state::kOn) != 0, c.endsOn);
    // Removed before the next case adds its own, so that each click meets a lone member.
    delete &member;
  }
}

TEST_F(ObjectInput, TurningOnARadioMemberClearsItsSiblingsAndSetsTheGroupValue) {
  // Only a parent with this flag treats its radio children as one group with a value.
  root.flags |= object_flags::kGroup;
  Cobjects& first = Add("R1", 0x11);
  Cobjects& second = Add("R2", 0x11);
  // Lacks the 0x10 bit that both radio members have, and so stays out of the group's exclusion.
  Cobjects& plain = Add("P", 0x1);
  // The group's value is the udef of the member that is on, so 10 and 20 tell which one it is.
  first.udef = 10;
  second.udef = 20;
  first.state |= object_state::kOn;
  plain.state |= object_state::kOn;

  second.OnMouseButton(gui_message::kLeftDown, 1, 0, 0);
  EXPECT_FALSE(first.state & object_state::kOn);
  EXPECT_TRUE(second.state & object_state::kOn);
  EXPECT_TRUE(plain.state & object_state::kOn) << "only radio members go off";
  EXPECT_EQ(root.GetValue(), 20);
  // The old member goes off before the new one reports its Action, so a handler of that Action
  // never finds two members on. The group's own Selection comes ahead of the member's.
  EXPECT_EQ(TakeEvents(), (Events{"Enter(R2)", "Selection(R1)", "Action(R2)", "Selection(root)", "Selection(R2)"}));

  root.SetOn(10, true);  // the group picks its member by value
  EXPECT_TRUE(first.state & object_state::kOn);
  EXPECT_FALSE(second.state & object_state::kOn);
  EXPECT_EQ(root.GetValue(), 10);
}

TEST_F(ObjectInput, FirstClickOnAHoverActivatedObjectOnlyTakesTheHover) {
  // With kNoClickDelay a press on an object without the hover is used up by taking it. The same
  // press repeated turns the object on, because by then it has the hover.
  Cobjects& button = Add("H", object_flags::kNoClickDelay | object_flags::kClickable);
  button.OnMouseButton(gui_message::kLeftDown, 1, 0, 0);
  EXPECT_TRUE(button.IsHover());
  EXPECT_FALSE(button.state & (object_state::kOn | object_state::kButtonHeld));
  EXPECT_EQ(Platform().clickTime, 5000u) << "no click delay";
  button.OnMouseButton(gui_message::kLeftDown, 1, 0, 0);
  EXPECT_TRUE(button.state & object_state::kOn);
}

TEST_F(ObjectInput, HoverPressAndFocusMoveBetweenObjects) {
  Cobjects& a = Add("A", 0);
  Cobjects& b = Add("B", 0);
  Cobjects& never = Add("N", object_flags::kNeverHeld);

  // Press and focus each belong to one object at a time, so giving them to B has to clear A's bit
  // as well as B's being set.
  a.SetPressed();
  b.SetPressed();
  EXPECT_TRUE(b.IsPressed());
  EXPECT_FALSE(a.state & object_state::kPressed);
  EXPECT_TRUE(b.state & object_state::kPressed);
  a.SetFocus();
  b.SetFocus();
  EXPECT_TRUE(b.HasFocus());
  EXPECT_FALSE(a.state & object_state::kHasFocus);
  // All three requests are refused without an event, and they do not take the press or the focus
  // away from B either.
  never.SetHover();
  never.SetPressed();
  never.SetFocus();
  // The object that loses is told before the one that gains. Losing the focus also sends a Commit,
  // here for A before B hears Focus.
  EXPECT_EQ(TakeEvents(), (Events{"Pressed(A)", "Unpressed(A)", "Pressed(B)", "Focus(A)", "Commit(A)", "Focus(B)"}));
  EXPECT_TRUE(b.IsPressed());
  EXPECT_TRUE(b.HasFocus());
}

// ---- Typing ----

class Typing : public ObjectInput {
 protected:
  // The text is put in directly, so it passes no filter and sends no event. The length limits what
  // is typed afterwards.
  Cobedit& Field(uint32_t rules, int32_t length = 8, const char* start = "") {
    Cobedit& field = Add<Cobedit>("E", 0x8);
    field.editFlags = rules;
    field.text.length = length;
    field.text.text = start;
    return field;
  }
  static void Type(Cobedit& field, const std::string& keys) {
    // Going through unsigned char keeps 0xE9 at 233. A signed char would arrive as a negative
    // number.
    for (unsigned char c : keys) field.HandleMessage(gui_message::kChar, c, 0, 0);
  }
};

TEST_F(Typing, FiltersLetOnlyTheirCharactersIn) {
  struct Case {
    uint32_t rules;
    const char* typed;
    const char* kept;
  } cases[] = {
      {0, "aZ 9-_:\\\xE9", "aZ 9-_:\\\xE9"},
      {edit_flags::kNoSpaces, "a b", "ab"},
      {edit_flags::kDigits, "a1-2.b", "1-2"},
      {edit_flags::kLetters, "a1B_ \xE9", "aB"},
      {edit_flags::kNameCharacters, "a-1_ :", "a-1_"},
      {edit_flags::kPathMarks, "C:\\x", ":\\"},
      {edit_flags::kLetters | edit_flags::kPathMarks, "C:\\x1", "C:\\x"},
      {edit_flags::kUpperCase, "ab\xE9", "AB\xE9"},
      {edit_flags::kUpperCase | edit_flags::kLetters, "x1y", "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Sixteen is more than the longest typed string, so a missing character is due to the filter
    // and not to the length.
    Cobedit& field = Field(c.rules, 16);
    Type(field, c.typed);
    EXPECT_EQ(field.GetText(), c.kept);
    delete &field;
  }
}

TEST_F(Typing, LengthLimitBackspaceAndControlCharacters) {
  Cobedit& field = Field(0, 3);
  Type(field, "abcdef");
  EXPECT_EQ(field.GetText(), "abc");
  // Four backspaces meet three characters, so the last one arrives at an empty field and must
  // change nothing.
  Type(field, "\b\b\b\b");
  EXPECT_EQ(field.GetText(), "");
  Type(field, "\x01\x1F");  // other control characters change nothing
  EXPECT_EQ(field.GetText(), "");
  // The low byte of 0x1E9 is 0xE9, which a field without rules accepts. Cutting the value down to
  // a byte would therefore show up as text.
  field.HandleMessage(gui_message::kChar, 0x1E9, 0, 0);  // beyond one byte
  EXPECT_EQ(field.GetText(), "");
}

TEST_F(Typing, EscapeClearsAFilledFieldAndLeavesAnEmptyOne) {
  Cobedit& field = Field(0, 8, "abc");
  field.HandleMessage(gui_notice::kHoverGained, 0, 0, 0);
  // The notice was handed straight to the field, so the platform does not know of the hover yet.
  // It is set by hand for the second Escape to have a hover to release.
  Platform().hoverObject = &field;
  EXPECT_TRUE(field.HasFocus()) << "an edit field takes the focus when the pointer enters";
  TakeEvents();

  // Escape works in two steps. With text present it only empties the field and reports the change,
  // and the focus stays.
  field.HandleMessage(gui_message::kChar, 27, 0, 0);
  EXPECT_EQ(field.GetText(), "");
  EXPECT_TRUE(field.HasFocus());
  EXPECT_EQ(TakeEvents(), (Events{"Selection(E)"}));

  // With nothing left to clear, Escape gives up the hover and then the focus, and the screen is
  // notified last.
  field.HandleMessage(gui_message::kChar, 27, 0, 0);
  EXPECT_FALSE(field.HasFocus());
  EXPECT_FALSE(field.IsHover());
  EXPECT_EQ(TakeEvents(), (Events{"Leave(E)", "Commit(E)", "Notify(2, 0)"}));
}

TEST_F(Typing, EnterCommitsAndReportsAnAction) {
  Cobedit& field = Field(0, 8, "x");
  field.SetFocus();
  TakeEvents();
  // Enter drops the focus first, so the Commit has been reported by the time the Action is.
  field.HandleMessage(gui_message::kChar, 13, 0, 0);
  EXPECT_FALSE(field.HasFocus());
  EXPECT_EQ(TakeEvents(), (Events{"Commit(E)", "Action(E)", "Selection(E)"}));
  // The two messages return different results, 0 for the key and 1 for the press, but neither puts
  // an event in the log.
  EXPECT_EQ(field.HandleMessage(gui_message::kKeyDown, 'A', 0, 0), 0);
  EXPECT_EQ(field.HandleMessage(gui_message::kLeftDown, 0, 0, 0), 1);
  EXPECT_EQ(TakeEvents(), Events{});
}

}  // namespace object_input_test
