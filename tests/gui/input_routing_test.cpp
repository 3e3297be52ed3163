// The GUI manager's input routing driven by posted messages through the window procedure: clicks,
// radio groups, typing, Escape, Tab, hot keys, the tutorial's hold, tooltips, auto-repeat and the
// wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/game_options.h"
#include "data/schema_section_reader.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/ob_text.h"
#include "input_harness.h"
#include "world/mapx_header.h"
#include "world/world.h"
#include "screens/tutorial.h"

namespace input_routing_test {

using Events = std::vector<std::string>;

// Click runs a frame over the button before posting the press and release, which is why Enter
// comes first. TakeEvents empties the journal, so the second list below covers only the second
// press.
TEST_F(InputHarness, PushButtonNotificationsInOrder) {
  Click("Push");
  EXPECT_EQ(TakeEvents(), (Events{"Enter(Push)", "Action(Push)", "Selection(Push)", "Selection(Push)"}));
  EXPECT_EQ(out.sounds, std::vector<int>{gui_sound::kClick});
  Cobjects& push = Object("Push");
  EXPECT_FALSE(push.state & (object_state::kOn | object_state::kButtonHeld));

  // A button-up reaches the hover object even when the pointer has left it.
  const auto [x, y] = Centre(push);
  // No frame is needed before this press: the pointer still rests on the button from the click
  // above.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  Drain();
  Frame(700, 500, MK_LBUTTON);  // held: the press keeps the hover
  EXPECT_TRUE(push.IsHover());
  Post(WM_LBUTTONUP, 0, 700, 500);
  Drain();
  EXPECT_FALSE(push.state & object_state::kOn);
  // With no button held, this frame no longer keeps the hover, and the list ends with Leave.
  Frame(700, 500);
  EXPECT_FALSE(push.IsHover());
  EXPECT_EQ(TakeEvents(), (Events{"Leave(Push)", "Enter(Push)", "Action(Push)", "Selection(Push)", "Selection(Push)",
                                  "Leave(Push)"}));
}

// The steps build on each other, each starting from the member the last one left on. Clicking
// Radio3 twice shows that a click on the member already on does not switch it off, as it would a
// toggle.
TEST_F(InputHarness, RadioGroupKeepsOneMemberOn) {
  struct Step {
    const char* click;
    const char* on;
    int32_t groupValue;
  } steps[] = {{"Radio2", "Radio2", 2}, {"Radio3", "Radio3", 3}, {"Radio3", "Radio3", 3}, {"Radio1", "Radio1", 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.click);
    Click(step.click);
    for (const char* member : {"Radio1", "Radio2", "Radio3"})
      EXPECT_EQ(Cobjects::IsChecked(&Object(member)), std::string(member) == step.on) << member;
    EXPECT_EQ(Object("Group").GetValue(), step.groupValue);
  }
}

// The text stays in a field between cases, so their order matters: the third case returns to the
// "12-3" of the first, two Backspaces leave "12", and 7 makes "127".
TEST_F(InputHarness, TypingFollowsEachFieldsFilterAndLength) {
  struct Case {
    const char* field;
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Digits", "1a2-b34", "12-3"},        // digits and "-", four at most
      {"Name", "ab c_-9!xyz", "ABC_-9"},   // letters, digits, "-", "_" upper-cased, six at most
      {"Digits", "\b\b7", "127"},           // Backspace then more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Click(c.field);
    EXPECT_TRUE(Object(c.field).HasFocus());
    Type(c.typed);
    EXPECT_EQ(dynamic_cast<Cobedit&>(Object(c.field)).GetText(), c.kept);
  }
}

TEST_F(InputHarness, EscapeClearsAFilledFieldThenLeavesIt) {
  Click("Digits");
  Type("42");
  // Discards the events of the click and the typing, so that the next list holds only what Escape
  // causes.
  TakeEvents();
  // The key down and its character 27 are both delivered, yet the pair must clear the field once
  // and report a single Selection.
  Key(VK_ESCAPE, 27);
  EXPECT_EQ(dynamic_cast<Cobedit&>(Object("Digits")).GetText(), "");
  EXPECT_EQ(TakeEvents(), Events{"Selection(Digits)"});
  Key(VK_ESCAPE, 27);
  EXPECT_FALSE(Object("Digits").HasFocus());
  EXPECT_EQ(TakeEvents(), (Events{"Leave(Digits)", "Commit(Digits)", "Notify(2, 0)"}));
}

TEST_F(InputHarness, EscapeEndsTheInterfacesModesFirst) {
  CGameInterface& ui = out.gameInterface;
  // The interface answers for the pointer modes of the manager it points to, so it has to be
  // connected to the harness's own before the modes are queried.
  ui.gui = &gui;
  gui.pointerModes.targetingMode = 3;
  gui.pointerModes.placementMode = 1;
  // One Escape ends one mode: with both set, placement goes first and targeting survives until the
  // second key.
  Key(VK_ESCAPE);
  EXPECT_FALSE(ui.MapPointerMode());
  EXPECT_TRUE(ui.MapTargeting());
  Key(VK_ESCAPE);
  EXPECT_FALSE(ui.MapTargeting());

  ASSERT_TRUE(gui.OpenHapPopup("POPUP", 0, 10, 10));
  EXPECT_EQ(gui.PopupCount(), 1);
  Key(VK_ESCAPE);
  EXPECT_EQ(gui.PopupCount(), 0);

  ui.tutorialActive = true;  // the tutorial holds the keys: Escape only closes its popup
  Key(VK_ESCAPE);
  Key('A');
  // The count covers the whole test, so it also shows that the three earlier Escapes and the A
  // asked for no such close.
  EXPECT_EQ(out.regionPopupCloses, 1);
}

// No frame runs between the keys. A frame would work out the hover from the pointer, which still
// rests on Tab1, and undo what Tab did.
TEST_F(InputHarness, TabMovesTheHoverAlongTheSiblings) {
  Click("Tab1");
  Key(VK_TAB, '\t');
  EXPECT_TRUE(Object("Tab2").IsHover());
  Key(VK_TAB, '\t');
  EXPECT_TRUE(Object("Tab3").IsHover());
  out.keysDown[VK_SHIFT] = true;
  Key(VK_TAB, '\t');
  EXPECT_TRUE(Object("Tab2").IsHover());
  out.keysDown[VK_SHIFT] = false;

  // The same key moved the hover a moment ago, so only the object's role as map box can hold it
  // here.
  gui.mapBoxObject = &Object("Tab2");  // the map box keeps the hover
  Key(VK_TAB, '\t');
  EXPECT_TRUE(Object("Tab2").IsHover());
}

// A screen that writes down the hot keys it runs.
class HotKeyScreen : public CHap {
 public:
  explicit HotKeyScreen(ScreenList& list) : CHap(list, "HOTKEYS") {}
  void OnObjectAction(Cobjects* o) override {
    // Joins action, number and text into one line, such as "1606 4 Tutorial", so a single
    // comparison checks all three arguments.
    runs.push_back(std::to_string(o->action) + " " + std::to_string(o->udef) + " " + o->udefxp);
    lastObject = o;
  }
  std::vector<std::string> runs;
  // Not owned. The test reads it after the key has been handled, so it relies on the object
  // outliving the action.
  Cobjects* lastObject = nullptr;
};

class HotKeys : public InputHarness {
 protected:
  // The section handlers are registered before the file is read, because the reader finds them
  // through its sections pointer. A failed open is only recorded and construction goes on, since
  // the ASSERT macros of GoogleTest cannot be used in a constructor.
  HotKeys() {
    CDataReader reader;
    EXPECT_EQ(reader.OpenFile("Hotkeys", kInputFixtures.c_str(), ".CSV"), 0);
    SectionRegistry sections;
    RegisterInterfaceSections(sections, {.tables = &tables});
    reader.sections = &sections;
    ReadDataFileSections(reader, 0);
    // The manager gets a pointer into this fixture's tables, not a copy, so the entries the test
    // inspects are those the keys use.
    gui.hotkeys = &tables.hotkeys;
    out.gameInterface.hotKeyScreen = &hotKeyScreen;
  }
  InterfaceTables tables;
  HotKeyScreen hotKeyScreen{list};
};

TEST_F(HotKeys, KeysRunTheirActionsWithTheirArgumentsByModifier) {
  struct Case {
    uint32_t key;
    std::vector<uint32_t> held;
    const char* ran;  // null: nothing runs
  } cases[] = {
      {VK_F1, {}, "1606 4 Tutorial"},
      {'A', {VK_MENU}, "900 11 Alt A"},
      {'A', {VK_CONTROL}, "902 13 Ctrl A"},
      {'A', {VK_CONTROL, VK_SHIFT, VK_MENU}, "901 12 Ctrl Shift A"},  // Ctrl+Shift wins over Alt
      {'C', {VK_CONTROL, VK_SHIFT}, "905 5 class and modifier clamped"},
      {'A', {}, nullptr},  // no entry
      {'B', {}, nullptr},  // an empty entry is consumed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Clearing per case means the comparison also fails if one key runs two actions.
    hotKeyScreen.runs.clear();
    for (uint32_t held : c.held) out.keysDown[held] = true;
    // Called directly instead of posted, so that the result can be checked: the key counts as
    // handled, 1, even where nothing runs.
    EXPECT_EQ(gui.OnKeyDown(c.key), 1);
    for (uint32_t held : c.held) out.keysDown[held] = false;
    EXPECT_EQ(hotKeyScreen.runs, c.ran ? Events{c.ran} : Events{});
  }
  // The object holds its own copy of the text.
  ASSERT_NE(hotKeyScreen.lastObject, nullptr);
  // This is the entry behind the Ctrl+Shift+C case. The two cases after it run nothing, so
  // lastObject still comes from it.
  const HotkeyEntry& entry = tables.hotkeys[static_cast<size_t>(HotkeyIndex(2, 4, 'C'))];
  EXPECT_NE(hotKeyScreen.lastObject->udefxp.data(), entry.text.data());
  EXPECT_TRUE(hotKeyScreen.lastObject->runtimeFlags & runtime_flags::kOwnsUserText);
}

TEST_F(HotKeys, OutOfRangeLinesFillNothingAndAFocusedFieldTakesTheKey) {
  int filled = 0;
  for (const HotkeyEntry& entry : tables.hotkeys) filled += entry.actionId != 0;
  // The five are the entries that run something in the test above; the empty entry for B has no
  // action and is not counted.
  EXPECT_EQ(filled, 5);  // the keys 300 and 0 are refused
  Click("Digits");
  // F1 has an action in this table, so the empty list shows that the focused field kept the key
  // from it.
  Key(VK_F1);
  EXPECT_TRUE(hotKeyScreen.runs.empty());
}

// A refused click leaves no event at all, not even Enter. With the tutorial active a click can be
// refused, pass without moving the step, or match what the step awaits and move it on; Push, Free
// and Tutor stand for these three in turn.
TEST_F(InputHarness, DimmedObjectsAndTheTutorialRefuseClicks) {
  Click("Dimmed");
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_FALSE(Object("Dimmed").state & object_state::kOn);

  CTutorial first, second;
  first.awaitedAction = 16;
  first.awaitedValue = 3;
  first.awaitedDisplay = 44;
  first.next = &second;
  CGameInterface& ui = out.gameInterface;
  ui.tutorialActive = true;
  ui.tutorialStep = &first;

  Click("Push");
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_EQ(ui.tutorialStep, &first);
  Click("Free");  // bound with 'b': passes without advancing
  EXPECT_FALSE(TakeEvents().empty());
  EXPECT_EQ(ui.tutorialStep, &first);
  // The step the click moves to awaits what its columns say: here the same object again.
  second.values[kTutorialActionColumn] = 16;
  second.values[kTutorialValueColumn] = 3;
  second.values[kTutorialDisplayColumn] = 44;
  // Cleared first, so that the true read after the click can only have been set by it.
  gui.refreshAll = false;
  Click("Tutor");
  EXPECT_FALSE(TakeEvents().empty());
  EXPECT_EQ(ui.tutorialStep, &second);
  EXPECT_TRUE(gui.refreshAll.exchange(false)) << "the screens show the step the click moved to";
  EXPECT_EQ(second.awaitedAction, 16);
  EXPECT_EQ(second.awaitedDisplay, 44);
  EXPECT_FALSE(second.done);
  // The second step has no next one, so the same click that moved the first step on now only sets
  // done.
  Click("Tutor");  // the last step's click: the step stays, marked done
  EXPECT_FALSE(TakeEvents().empty());
  EXPECT_EQ(ui.tutorialStep, &second);
  EXPECT_TRUE(second.done);
  // Both steps are locals and second is destroyed first, so the link is cut before it could
  // dangle.
  first.next = nullptr;
}

// The tick is raised by hand to either side of the limit: with a delay of 500 ms the tooltip is
// still hidden after 498 ms of rest and shown after 499.
TEST_F(InputHarness, TextToolTipAfterItsDelayHangsFromThePointer) {
  const auto [x, y] = RestUntilJustBefore("Push", Options().opDelaysMs[2]);
  EXPECT_FALSE(gui.toolTipShown);
  out.tick += 1;
  Frame(x, y);
  ASSERT_TRUE(gui.toolTipShown);
  ASSERT_NE(gui.toolTipObject, nullptr);
  EXPECT_EQ(gui.toolTipText, "Push it");
  ASSERT_NE(gui.toolTipObject->FirstChild(), nullptr);
  EXPECT_EQ(dynamic_cast<Cobstring&>(*gui.toolTipObject->FirstChild()).GetText(), "Push it");
  // The left edge sits at the pointer's x and the bottom edge at its y, so the tooltip extends up
  // and to the right.
  EXPECT_EQ(gui.toolTipObject->rect[0], x);
  EXPECT_EQ(gui.toolTipObject->rect[3], y);
  Frame(x + 1, y);  // a move hides it until the delay has passed again
  EXPECT_FALSE(gui.toolTipShown);
}

TEST_F(InputHarness, HoverPopupShowsAfterItsDelayAndAgainAfterOneMillisecond) {
  const auto [x, y] = RestUntilJustBefore("Info", Options().opDelaysMs[6]);
  EXPECT_FALSE(gui.hoverPopupOpen);
  out.tick += 1;
  Frame(x, y);
  ASSERT_TRUE(gui.hoverPopupOpen);
  const ObRect area = gui.hoverPopup->GetScreenRect();
  // Rectangles run left, top, right, bottom: the popup's right edge meets the target's left edge.
  EXPECT_EQ(area[2], Object("Info").GetScreenRect()[0]) << "left of a target past the middle";
  EXPECT_EQ(out.sounds, std::vector<int>{gui_sound::kHoverPopup});

  // A move outside the popup closes it; the same popup shows again at once.
  Frame(x + 1, y);
  EXPECT_TRUE(gui.hoverPopupOpen);
  EXPECT_EQ(gui.PopupCount(), 1);
  // Elsewhere it closes and stays closed.
  Frame(700, 500);
  EXPECT_FALSE(gui.hoverPopupOpen);
  EXPECT_EQ(gui.PopupCount(), 0);
}

// Time advances in 10 ms steps and a repeat needs more than the delay to pass, so each comes one
// step late. With a delay of 300 the repeats fall at 560 and 870; the next would be at 1180, past
// the loop's end. Expecting exactly two ties the test to a delay from 250 to 360 in whole tens.
TEST_F(InputHarness, HeldAutoRepeatButtonClicksAgainAfterEachDelay) {
  const uint32_t firstDelay = Options().opDelaysMs[0];
  const auto [x, y] = Centre(Object("Repeat"));
  Frame(x, y);
  const uint32_t pressed = out.tick;
  Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  Drain();
  // The stamp starts the click delay (250 ms) ahead; each repeat waits the first delay again.
  std::vector<uint32_t> repeatedAt;
  for (uint32_t t = 10; t <= 1000; t += 10) {
    out.tick = pressed + t;
    // Only events added by this frame are searched, so the Action of the initial press is not
    // taken for a repeat.
    const size_t before = journal.events.size();
    Frame(x, y, MK_LBUTTON);
    for (size_t i = before; i < journal.events.size(); ++i)
      if (journal.events[i] == "Action(Repeat)") repeatedAt.push_back(t);
  }
  EXPECT_EQ(repeatedAt, (std::vector<uint32_t>{250 + firstDelay + 10, 250 + 2 * firstDelay + 20}));
  Post(WM_LBUTTONUP, 0, x, y);
  Drain();
  const size_t after = journal.events.size();
  // Far longer than the press needed for a repeat, so silence here is due to the release and not
  // to a short wait.
  out.tick += 2000;
  Frame(x, y);
  EXPECT_EQ(journal.events.size(), after) << "released: no repeat";
}

// No button is held in either frame; the pointer's position alone sets and clears the pressed
// state.
TEST_F(InputHarness, HighlightingObjectIsPressedWhileUnderThePointer) {
  FrameOver("Light");
  EXPECT_TRUE(Object("Light").IsPressed());
  Frame(700, 500);
  EXPECT_FALSE(Object("Light").IsPressed());
}

TEST_F(InputHarness, WheelGoesToASlideBarAndNowhereOverNothing) {
  // The high word 0xFF88 is -120 as a signed 16-bit number, which is one wheel notch toward the
  // user in Windows messages.
  EXPECT_EQ(gui.OnMouseWheel(0xFF880000u, 700, 500), 0);
  EXPECT_EQ(Platform().pressedObject, nullptr);
  EXPECT_EQ(TakeEvents(), Events{});

  journal.logMessages = true;
  const auto [x, y] = Centre(Object("Slider"));
  gui.OnMouseWheel(0xFF880000u, x, y);
  EXPECT_TRUE(Object("Slider").IsPressed());
  EXPECT_TRUE(Object("Slider").IsHover());
  // Message logging adds further entries to the journal, so only the last event is compared.
  EXPECT_EQ(TakeEvents().back(), "Selection(Slider)");
  EXPECT_FLOAT_EQ(Object("Slider").GetFloatValue(), 0.988f) << "one notch toward the player";

  // The earlier notch left the slider pressed and hovered; without releasing both, the read-only
  // check would see that old state.
  Platform().ReleasePressedObject();
  Platform().ReleaseHoverObject();
  Object("Slider").flags |= object_flags::kReadOnly;
  gui.OnMouseWheel(0xFF880000u, x, y);
  EXPECT_FALSE(Object("Slider").IsPressed());
}

TEST_F(InputHarness, ClickOutsideAPopupEndsItAndReachesWhatLiesBeneath) {
  ASSERT_TRUE(gui.OpenHapPopup("POPUP", 0, 600, 400));
  Click("Push");  // on the popup's frame, over the button
  EXPECT_EQ(gui.PopupCount(), 0);
  // The same list as for a plain click on Push, so the popup neither swallowed nor doubled any
  // part of it.
  EXPECT_EQ(TakeEvents(), (Events{"Enter(Push)", "Action(Push)", "Selection(Push)", "Selection(Push)"}));

  // A right click also asks for every popup to close.
  ASSERT_TRUE(gui.OpenHapPopup("POPUP", 0, 600, 400));
  gui.OnMouseButton(WM_RBUTTONDOWN, MK_RBUTTON, 700, 500);
  EXPECT_EQ(gui.PopupCount(), 0);
  EXPECT_TRUE(gui.closePopupsRequest);
  // Reset so that the pending request cannot close the popup opened next.
  gui.closePopupsRequest = false;

  // A popup opened to stay keeps the click and answers with the refusal sound.
  CHap* popup = list.Find("POPUP");
  ASSERT_EQ(gui.OpenPopup(popup->root, popup_flags::kKeepOpen, 600, 400, 0, 0, 0, 800, 600), 0);
  out.sounds.clear();
  Click("Push");
  EXPECT_EQ(gui.PopupCount(), 1);
  EXPECT_EQ(out.sounds, (std::vector<int>{gui_sound::kRefused, gui_sound::kRefused})) << "press and release";
  // The button still had the hover from the earlier click; losing it to the popup is the only
  // thing it reports.
  EXPECT_EQ(TakeEvents(), Events{"Leave(Push)"}) << "the frame covers the button";
}

TEST_F(InputHarness, ReleasingCtrlInGameClosesTheLastPopup) {
  CHap* popup = list.Find("POPUP");
  ASSERT_TRUE(gui.OpenHapPopup("POPUP", 0, 600, 400));
  // Redirected only after opening, so that the journal does not record what opening the popup
  // sends.
  popup->root->owner.hap = &journal;  // the journal hears the notice the popup's screen gets
  gui.OnKeyUp(VK_CONTROL);
  EXPECT_EQ(TakeEvents(), Events{}) << "only in game";
  gui.mode = CGuiManager::kModeGame;
  gui.OnKeyUp(VK_SHIFT);
  gui.OnKeyUp(VK_CONTROL);
  // Both key-ups come before this check, so the single notice also shows that releasing Shift
  // sends none.
  EXPECT_EQ(TakeEvents(), Events{"Notify(1, 0)"});
  // The popup belongs to the screen list, so its real owner is put back before the test ends.
  popup->root->owner.hap = popup;
}

// No message is posted: a frame with the pointer over the object is enough to press, enter and
// click it. The second frame at the same place shows that arriving sets this off, not merely being
// there.
TEST_F(InputHarness, HoverActivatedObjectIsPressedAndClickedWhenThePointerArrives) {
  Cobjects& push = Object("Push");
  push.flags |= object_flags::kNoClickDelay;
  FrameOver("Push");
  EXPECT_TRUE(push.IsPressed());
  EXPECT_TRUE(push.IsHover());
  EXPECT_TRUE(push.state & object_state::kOn);
  EXPECT_EQ(TakeEvents(), (Events{"Pressed(Push)", "Enter(Push)", "Leave(Push)", "Enter(Push)", "Action(Push)",
                                  "Selection(Push)"}));
  FrameOver("Push");  // resting there does nothing more
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(InputHarness, EdgeScrollingMovesTheMapInTheMapModes) {
  // A wrapping map much larger than the view, the camera in its middle.
  CWorld world;
  world.AllocateMap(200, 200, map_flags::kWrapColumns);
  CMapView& view = gui.mapView;
  view.world = &world;
  view.boxRect = {0, 0, 800, 600};
  view.ResetZoomLimits();
  // Read after the limits are reset, so that a camera change made by that call is not taken for
  // scrolling.
  const float startX = view.cameraX, startY = view.cameraY;
  Frame(0, 300);
  EXPECT_EQ(view.cameraX, startX) << "not in the main menu";
  gui.mode = CGuiManager::kModeGame;
  Frame(0, 300);
  EXPECT_LT(view.cameraX, startX);
  const float afterLeft = view.cameraX;
  // The bottom right corner touches two edges at once, so one frame has to move the camera along
  // both axes.
  Frame(799, 599);
  EXPECT_GT(view.cameraX, afterLeft);
  EXPECT_GT(view.cameraY, startY);
  // The pointer stays in the same corner that scrolled a frame ago, so only the capture can be
  // what stops the camera.
  view.mouseCaptured = true;
  const float before = view.cameraY;
  Frame(799, 599);
  EXPECT_EQ(view.cameraY, before);
}

}  // namespace input_routing_test
