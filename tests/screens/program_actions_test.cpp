// The actions on screens, options and the program: machine settings, the session's rules, the
// controller's counters and switches, the alert popup, the updater and the help links.
#include "screens/program_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "shell_support/recording_sound_back_end.h"
#include "gui/screen.h"
#include "platform/window_messages.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region.h"
#include "screens/action_fixture.h"
#include "screens/tutorial.h"
#include "world/clock_gate.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace program_actions_test {

using Strings = std::vector<std::string>;

// Adds short ways to reach the state that the actions change. Each helper works on the live world
// or options, so a test that wants a before-and-after comparison must copy the value first.
class ProgramActions : public ActionTest {
 protected:
  SessionSettings& Rules() { return h.world.sessionSettings; }
  // Returns a reference, so a call after an action reads the new bits. The index is cast without a
  // check and must name an existing word.
  uint32_t& Word(int word) { return Options().flagWords[static_cast<size_t>(word)]; }
  // Sets only the flag and starts no network session. The tests that turn it on also turn it off
  // again.
  void Multiplayer(bool on) { h.world.Net().multiplayer = on; }
};

// A screen of the test's own that remembers the object whose selection it heard of.
class SelectionScreen : public CHap {
 public:
  using CHap::CHap;
  // Keeps the bare pointer without owning it, so it is good only as long as the object it points
  // to lives.
  void OnSelectionChanged(Cobjects* object) override { heard = object; }
  Cobjects* heard = nullptr;
};

// The rows run in order on one state and build on each other. The expected bits of a later row
// include those switched by earlier rows, so moving, adding or removing a row changes what the
// following ones must expect.
TEST_F(ProgramActions, EachActionDoesItsOwnThing) {
  // The popups must be defined before the rows run. With POP_CHAT present, its staying closed in
  // single player is the action's choice and not the result of a lacking screen.
  for (const char* name : {"POP_QUIT", "POP_BZ", "POP_TH", "POP_CHAT"}) h.Write({.name = name});
  // Copies taken before the first row. XOR with them leaves just the bits that changed, whatever
  // the starting settings were.
  const uint32_t options = Rules().optionFlags, setup = Rules().setupFlags, word3 = Word(3);
  const uint32_t flags = App().settingsFlags, extra = Options().flagWordAfter;
  const std::vector<Case> cases = {
      {.what = "restrict tech trade",
       .object = {.action = 1780},
       .expect = [&] { EXPECT_EQ(Rules().optionFlags ^ options, session_options::kRestrictTechTrade); }},
      {.what = "video fix",
       .object = {.action = 1792},
       .expect = [&] { EXPECT_EQ(App().settingsFlags ^ flags, settings_bits::kUseVideofix); }},
      {.what = "display size 12",
       .object = {.action = 1796},
       .value = 12,
       .expect =
           [&] {
             // Value 12 picks 1920 by 1080. The next row relies on this width still being there
             // when it passes 18, which is past the table.
             EXPECT_EQ(App().displayWidth, 1920);
             EXPECT_EQ(App().displayHeight, 1080);
           }},
      {.what = "a display size past the table changes nothing",
       .object = {.action = 1796},
       .value = 18,
       .expect = [&] { EXPECT_EQ(App().displayWidth, 1920); }},
      {.what = "windowed",
       .object = {.action = 1800},
       .expect =
           [&] { EXPECT_EQ(App().settingsFlags ^ flags, settings_bits::kUseVideofix | settings_bits::kUseWindowed); }},
      {.what = "autosave every 14 days",
       .object = {.action = 1824},
       .value = 3,
       .expect = [&] { EXPECT_EQ(Options().autosaveTurns, 14); }},
      {.what = "an autosave choice past the table changes nothing",
       .object = {.action = 1824},
       .value = 5,
       .expect = [&] { EXPECT_EQ(Options().autosaveTurns, 14); }},
      {.what = "formation move with Shift",
       .object = {.action = 1886},
       .expect = [&] { EXPECT_EQ(Word(3) ^ word3, 0x800000u); }},
      {.what = "quit popup: popups closed, the game paused",
       .object = {.action = 1935},
       .before = [&] { h.OpenPopup("POP_BZ"); },
       .expect =
           [&] {
             EXPECT_TRUE(h.IsOpen("POP_QUIT"));
             EXPECT_FALSE(h.IsOpen("POP_BZ"));
             // Speed 0 is the pause, read from the game state and not from the popup.
             EXPECT_EQ(LoadGameSpeed(h.world.gameState), 0);
           }},
      {.what = "no chat popup in single player",
       .object = {.action = 1950},
       .expect = [&] { EXPECT_FALSE(h.IsOpen("POP_CHAT")); }},
      {.what = "no units",
       .object = {.action = 1994},
       .expect = [&] { EXPECT_EQ(Rules().setupFlags ^ setup, session_setup::kNoUnits); }},
      {.what = "panel hint", .object = {.action = 2025}, .expect = [&] { EXPECT_EQ(h.ui.panelHint, 1u); }},
      {.what = "formation move speed",
       .object = {.action = 2035},
       .expect = [&] { EXPECT_EQ(Word(3) ^ word3, 0x800000u | 0x8000000u); }},
      {.what = "editor flag 0x1000",
       .object = {.action = 2161},
       .checked = true,
       .expect = [&] { EXPECT_EQ(h.gui.mapEditor.flags & 0x3000u, 0x1000u); }},
      {.what = "editor flag 0x2000",
       .object = {.action = 2162},
       .checked = true,
       .expect = [&] { EXPECT_EQ(h.gui.mapEditor.flags & 0x3000u, 0x3000u); }},
      {.what = "the game-rules popup by bound number 1",
       .object = {.action = 2173, .value = 1},
       .expect =
           [&] {
             EXPECT_TRUE(h.IsOpen("POP_TH"));
             // The quit popup was opened by an earlier row, so this also makes sure that it does
             // not remain beside the new one.
             EXPECT_FALSE(h.IsOpen("POP_QUIT"));
           }},
      {.what = "the order kind the next map click gives",
       .object = {.action = 2176},
       .value = 4,
       .expect = [&] { EXPECT_EQ(h.gui.pointerModes.pendingOrderKind, 4); }},
      {.what = "extra switch 0x200000",
       .object = {.action = 2255},
       .expect = [&] { EXPECT_EQ(Options().flagWordAfter ^ extra, 0x200000u); }},
      {.what = "interface switch 0x2",
       .object = {.action = 2350},
       .expect = [&] { EXPECT_TRUE(h.ui.optionFlags & 0x2u); }},
      {.what = "update, then quit",
       .object = {.action = 2421},
       .expect =
           [&] {
             // The comparison covers order and number: the download has to be asked for before the
             // quit, and no further request may be made.
             EXPECT_EQ(requests.calls, (Strings{"DownloadUpdate", "RequestQuit"}));
           }},
      {.what = "the forum",
       .object = {.action = 2490, .value = 5},
       .expect =
           [&] {
             // Just one call is expected although the update row made two, so the recorded calls
             // have to start empty for each row.
             EXPECT_EQ(requests.calls, Strings{"OpenLink(https://vantrell-kelvane.example/forum/vantrell-kelvane/)"});
           }},
      {.what = "real diplomatic units",
       .object = {.action = 2495},
       .expect = [&] { EXPECT_EQ(Rules().setupFlags ^ setup, session_setup::kNoUnits | session_setup::kDipUnitReal); }},
      {.what = "no electricity sale",
       .object = {.action = 2497},
       .expect =
           [&] {
             // Three setup bits have changed by now: the rows for actions 1994 and 2495 each
             // switched one, and this row adds the third.
             EXPECT_EQ(Rules().setupFlags ^ setup,
                       session_setup::kNoUnits | session_setup::kDipUnitReal | session_setup::kNoElecSale);
           }},
  };
  RunTable(cases);
}

// Switching on sets level 1. Switching off raises a level below 4 to 4 and leaves a higher one: 1
// becomes 4, while 5 and 7 stay.
TEST_F(ProgramActions, TheMapDetailKeepsAHighLevelWhenSwitchedOff) {
  struct Case {
    bool on;
    uint32_t before, after;
  };
  const Case cases[] = {{true, 7, 1}, {false, 7, 7}, {false, 1, 4}, {false, 4, 4}, {false, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.on ? "on" : "off") << " from " << c.before);
    // Set afresh for each row, because the level left by the previous row would otherwise decide
    // the result.
    App().mapDetailLevel = c.before;
    // The object is unchecked in both directions, so the flag has to follow the value in the third
    // argument, 1 for on and 0 for off.
    Act({.action = 1793}, false, c.on ? 1 : 0);
    EXPECT_EQ(App().Flag(settings_bits::kMaptilehires), c.on);
    EXPECT_EQ(App().mapDetailLevel, c.after);
  }
}

TEST_F(ProgramActions, TheUnitScaleCyclesBackToItsStart) {
  Options().unitScaleAdj = 1.5f;
  // One button is placed and run repeatedly, so each step starts from the scale the previous one
  // left.
  Cobjects& button = Place({.action = 1937});
  // Each run takes off 0.25 until 0.5, then returns to 1.5. The sixth value shows that the cycle
  // goes on after the wrap.
  const float expected[] = {1.25f, 1.0f, 0.75f, 0.5f, 1.5f, 1.25f};
  for (float scale : expected) {
    Run(button);
    EXPECT_FLOAT_EQ(Options().unitScaleAdj, scale);
  }
}

// The counters live in ten entries, chosen by the screen's open parameter; a parameter that names
// none (outside 0..9, or a reference) changes nothing.
TEST_F(ProgramActions, CountersStayInsideTheirTableAndTheirRange) {
  struct Case {
    int32_t screen;
    bool up, shift;
    int32_t from, to;
  };
  // The step is 1, or 10 with Shift, and the result is held within 1 to 999. So 995 plus 10 ends
  // at 999, and 5 minus 10 ends at 1, not at 0 or below.
  const Case cases[] = {
      {2, true, false, 5, 6}, {2, true, true, 995, 999}, {9, true, true, 999, 999},
      {0, false, true, 5, 1}, {0, false, false, 1, 1},   {3, false, true, 40, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " from " << c.from);
    // The list type is spelled out because bare braces cannot be operands of the conditional
    // operator. The empty list releases Shift, so no row inherits the key from the one before.
    h.Hold(c.shift ? std::initializer_list<uint32_t>{VK_SHIFT} : std::initializer_list<uint32_t>{});
    h.ui.actionQuantity[static_cast<size_t>(c.screen)] = c.from;
    // The bound value gives the direction, 1 up and 0 down, and the last argument is the open
    // parameter that picks the counter.
    Act({.action = 1966, .value = c.up ? 1 : 0}, false, {}, BindingValue::Number(c.screen));
    EXPECT_EQ(h.ui.actionQuantity[static_cast<size_t>(c.screen)], c.to);
  }
  // Shift may still be held from the last row, so it is released before the other action is tried.
  h.Hold({});

  Act({.action = 1964}, true, {}, BindingValue::Number(4));
  // Action 1964 writes 0 when the object is checked and 1 when it is not. Zero is thus reachable
  // here, though 1966 stops at 1.
  EXPECT_EQ(h.ui.actionQuantity[4], 0);
  Act({.action = 1964}, false, {}, BindingValue::Number(4));
  EXPECT_EQ(h.ui.actionQuantity[4], 1);

  // A copy of the whole table, so that a stray write to any entry shows and not just one to the
  // entry named.
  const auto before = h.ui.actionQuantity;
  const auto after = h.ui.slotFlags;  // what lies beyond the table
  for (const BindingValue& param : {BindingValue::Number(10), BindingValue::Number(-1), BindingValue::Number(1000000),
                                    BindingValue::Reference(&h.Object(last, "O"))}) {
    Act({.action = 1966, .value = 1}, false, {}, param);
    Act({.action = 1964}, true, {}, param);
  }
  EXPECT_EQ(h.ui.actionQuantity, before);
  EXPECT_EQ(h.ui.slotFlags, after);
}

TEST_F(ProgramActions, SwitchesByBoundNumberStayInsideTheirTables) {
  // OptionBits: bit b off when checked, on when not, for b in 0..7 only.
  Options().optionBits = 0;
  // The switches add up in one byte: bit 3 gives 0x08, bit 7 then makes 0x88, and the checked run
  // for bit 3 leaves 0x80.
  Act({.action = 2256, .value = 3});
  EXPECT_EQ(Options().optionBits, 0x08);
  Act({.action = 2256, .value = 7});
  EXPECT_EQ(Options().optionBits, 0x88);
  Act({.action = 2256, .value = 3}, true);
  EXPECT_EQ(Options().optionBits, 0x80);
  const GameOptions options = Options();
  // 8 is the first number past the byte. 32 and -1 are not valid shift counts for a 32-bit value
  // in C++, so the range must be tested before shifting.
  for (int32_t outside : {8, 31, 32, -1}) Act({.action = 2256, .value = outside});
  // Compares all the options, so a bit that lands in a neighbouring field is noticed too.
  EXPECT_EQ(Options(), options);

  // SlotFlags: numbers above 99 use the last; negative ones none.
  Act({.action = 2074, .value = 5}, true);
  // 150 is brought down to 99, the last entry. The unchecked run below must reach the same entry
  // to clear it.
  Act({.action = 2074, .value = 150}, true);
  EXPECT_EQ(h.ui.slotFlags[5], 1);
  EXPECT_EQ(h.ui.slotFlags[99], 1);
  Act({.action = 2074, .value = 150});
  EXPECT_EQ(h.ui.slotFlags[99], 0);
  const auto flags = h.ui.slotFlags;
  // The counters lie ahead of the slot flags, so a write at index -1 could fall into the last
  // counter.
  const int32_t quantity = h.ui.actionQuantity[9];
  Act({.action = 2074, .value = -1}, true);
  EXPECT_EQ(h.ui.slotFlags, flags);
  EXPECT_EQ(h.ui.actionQuantity[9], quantity);

  // Help links: 0 and anything outside the table open nothing; 8 is the manual.
  for (int32_t none : {0, 9, -1, 1000}) Act({.action = 2490, .value = none});
  // Valid numbers run from 1 to 8, so 0 and 9 test both edges of the range.
  EXPECT_TRUE(requests.calls.empty());
  EXPECT_EQ(HelpLink(1), "https://vantrell-kelvane.example/game/");
  const std::string manual = HelpLink(8);
  EXPECT_TRUE(manual.ends_with("/Vantrell Kelvane.pdf")) << manual;
}

// Every switch must also request the matching location, with the value after the change: first 1,
// then 0.
TEST_F(ProgramActions, TheSaveLocationSwitchedTwiceIsAsBefore) {
  Options().saveGameLocation = 0;
  Cobjects& button = Place({.action = 2012});
  Run(button);
  EXPECT_EQ(Options().saveGameLocation, 1);
  Run(button);
  EXPECT_EQ(Options().saveGameLocation, 0);
  EXPECT_EQ(requests.calls, (Strings{"UseSaveLocation(1)", "UseSaveLocation(0)"}));
}

TEST_F(ProgramActions, TheSameAlertOpenedAgainMakesNoSound) {
  // It is handed to nothing, so it records from its construction on and must outlive the runs
  // below.
  RecordingSoundBackEnd backEnd;
  // With this mute bit set the alert would be silent and the counts below would stay at 0.
  Options().flagWords[2] &= ~(1u << 24);  // "bsoundmuteui:"
  // Counts one sound file only, so other interface sounds do not disturb the result. The count
  // covers the whole test, hence the expected 1, 1 and 2.
  const auto alertSounds = [&] {
    const std::vector<RecordingSoundBackEnd::Played>& heard = backEnd.Heard();
    return std::count_if(heard.begin(), heard.end(),
                         [](const RecordingSoundBackEnd::Played& p) { return p.path == "SOUNDS\\UI\\023.WAV"; });
  };
  h.Write({.name = "ALERT", .rootValue = 0});
  Cobjects& button = Place({.action = 2106, .value = 31});
  Run(button);
  ASSERT_TRUE(h.IsOpen("ALERT"));
  EXPECT_EQ(h.Find("ALERT")->openParam, BindingValue::Number(31));
  EXPECT_TRUE(h.ui.alertPopupOpen);
  // The remembered number is what tells a repeated alert from a new one: 31 again stays silent,
  // while 32 sounds.
  EXPECT_EQ(h.ui.lastAlertValue, 31);
  // The object lies in the screen's left half: the alert opens right of it, centred on it.
  const ObRect at = button.GetScreenRect();
  const Cobjects& root = *h.Find("ALERT")->root;
  EXPECT_EQ(root.GetScreenRect()[0], at[2]);
  // Rectangles hold left, top, right and bottom. For a button from 100 to 140 and an alert 60
  // high, the top is 120 - 30 = 90.
  EXPECT_EQ(root.GetScreenRect()[1], (at[1] + at[3]) / 2 - (root.rect[3] - root.rect[1]) / 2);
  EXPECT_EQ(alertSounds(), 1);

  Run(button);
  EXPECT_TRUE(h.IsOpen("ALERT"));
  EXPECT_EQ(alertSounds(), 1);

  // Another alert sounds again.
  Act({.action = 2106, .value = 32});
  EXPECT_EQ(alertSounds(), 2);
  EXPECT_EQ(h.ui.lastAlertValue, 32);
}

TEST_F(ProgramActions, TheAlertBoxHoldsTheAlertOfTheBoundNumber) {
  // The alert screen exists from the start, so the first attempt can fail only for want of a box
  // to hold it.
  h.Write({.name = "ALERT"});
  Act({.action = 2109, .value = 12});
  EXPECT_FALSE(h.IsOpen("ALERT")) << "no alert box on the screens";
  h.Write({.name = "T_ALERTS",
           .objects = {{.name = "ALERTBOX", .flags = 0}},
           .defaultScreen = "HOLDER",
           .defaultObject = "SIDE"});
  h.Open("T_ALERTS");
  Act({.action = 2109, .value = 12});
  ASSERT_TRUE(h.IsOpen("ALERT"));
  // The alert hangs inside the box here, unlike action 2106, which places it beside the pressed
  // object.
  EXPECT_EQ(h.Find("ALERT")->root->parent, &h.Object("T_ALERTS", "ALERTBOX"));
  EXPECT_EQ(h.Find("ALERT")->openParam, BindingValue::Number(12));
}

TEST_F(ProgramActions, TheChosenRegionBecomesThePlayersOutsideMultiplayer) {
  CRegion* other = nullptr;
  // Slots count from 1 and may hold no region, so null is skipped along with the player's own
  // region.
  for (int number = 1; number <= h.world.HighestSlot() && other == nullptr; ++number)
    if (CRegion* region = h.world.PlayerRegion(number); region != nullptr && region != h.world.localRegion)
      other = region;
  // An assertion that ends the test, since the pointer is dereferenced below.
  ASSERT_NE(other, nullptr);
  CRegion* const local = h.world.localRegion;
  const int32_t slot = h.world.gameState.localSlot;

  Multiplayer(true);
  Act({.action = 2225, .value = static_cast<int32_t>(other->regionId)});
  // The action is given the region's id, but the focus stores its number. The two must not be
  // mixed up.
  EXPECT_EQ(h.ui.focusRegion, static_cast<uint32_t>(other->regionNumber));
  EXPECT_EQ(h.world.localRegion, local);
  EXPECT_EQ(h.world.gameState.localSlot, slot);

  Multiplayer(false);
  // Cleared so that the value left by the multiplayer run cannot hide a change made for the
  // unknown id.
  h.ui.focusRegion = 0;
  Act({.action = 2225, .value = 0x7FFF});
  EXPECT_EQ(h.ui.focusRegion, 0u) << "no region has that id";
  Act({.action = 2225, .value = static_cast<int32_t>(other->regionId)});
  EXPECT_EQ(h.world.localRegion, other);
  EXPECT_EQ(h.world.gameState.localSlot, other->regionNumber);
  // The region pointer and the slot name the same player, so they are put back together.
  h.world.localRegion = local;
  h.world.gameState.localSlot = slot;
}

TEST_F(ProgramActions, RulesStayFixedWhileAMultiplayerGameRuns) {
  const uint32_t options = Rules().optionFlags, setup = Rules().setupFlags;
  // The rules are locked by both conditions together, a game running and multiplayer on. Dropping
  // multiplayer below is enough to free them.
  h.gui.mode = CGuiManager::kModeGame;
  Multiplayer(true);
  for (int32_t action : {1780, 1994, 2495, 2497, 1700, 1714}) Act({.action = action});
  EXPECT_EQ(Rules().optionFlags, options);
  EXPECT_EQ(Rules().setupFlags, setup);
  // In single player they change in game too.
  Multiplayer(false);
  Act({.action = 1780});
  EXPECT_EQ(Rules().optionFlags ^ options, session_options::kRestrictTechTrade);
  h.gui.mode = CGuiManager::kModeMenu;
}

TEST_F(ProgramActions, TheChatPopupOpensInMultiplayerWithTheSlotsValue) {
  h.Write({.name = "POP_CHAT"});
  // The fourth binding of the object below names slot 3, so the popup must receive the 6 stored
  // here and not the slot number.
  h.ui.slotValues[3] = BindingValue::Number(6);
  Multiplayer(true);
  Act({.action = 1950, .bindings = {0, 0, 0, 3}});
  // Turned off before the assertion, because a failed ASSERT leaves the test at once and would
  // skip it.
  Multiplayer(false);
  ASSERT_TRUE(h.IsOpen("POP_CHAT"));
  EXPECT_EQ(h.Find("POP_CHAT")->openParam, BindingValue::Number(6));
}

// The single-player and campaign lobbies take the menu's place, in the lobby mode of the object's
// parameter, which the lobby's file lists also read.
TEST_F(ProgramActions, TheLobbiesOpenInTheMenusPlaceInTheirMode) {
  for (const char* name : {"FRAME", "LOB_SCN", "LOB_CAM"}) h.Write({.name = name});
  struct Row {
    int32_t action, mode;
    const char* screen;
  };
  // Action 1789 is run with two modes on the same screen, which shows that the mode comes from the
  // bound value and not from the action.
  for (const Row row : {Row{1789, 0, "LOB_SCN"}, Row{1789, 2, "LOB_SCN"}, Row{2200, 1, "LOB_CAM"}}) {
    SCOPED_TRACE(row.action);
    Act({.action = row.action, .value = row.mode});
    ASSERT_TRUE(h.IsOpen(row.screen));
    EXPECT_EQ(h.Find(row.screen)->root->parent, h.gui.menuScreenParent);
    EXPECT_EQ(h.Find(row.screen)->openParam, BindingValue::Number(row.mode));
    // The mode is kept in three places, the open parameter, the session kind and the scenario
    // kind, and they have to agree.
    EXPECT_EQ(h.gui.sessionKind, row.mode);
    EXPECT_EQ(h.ui.scenarioKind, row.mode);
    EXPECT_FALSE(h.world.Net().multiplayer);
  }
}

TEST_F(ProgramActions, TheSettingsStartAGameOnlyOutsideOne) {
  std::strcpy(h.world.mapInfo.mapName, "NOSUCHMAP");
  h.world.mapInfo.flags = 0;
  Options().difficulty = 3;
  // Differs from the option's 3, so it is plain whether the start copied the difficulty into the
  // session.
  Rules().difficulty[0] = 9;
  h.gui.mode = CGuiManager::kModeGame;
  Act({.action = 1785});
  EXPECT_EQ(Rules().difficulty[0], 9) << "a running game is not replaced";
  h.gui.mode = CGuiManager::kModeMenu;
  Act({.action = 1785});
  EXPECT_EQ(Rules().difficulty[0], 3);
  EXPECT_EQ(Rules().tickWindow, kDefaultTickWindow);
}

TEST_F(ProgramActions, TheTutorialMovesToItsNextStepUntilTheLast) {
  CLList steps;
  auto* first = new CTutorial();
  auto* second = new CTutorial();
  steps.AddTail(first);
  steps.AddTail(second);
  h.ui.tutorialStep = first;
  Cobjects& button = Place({.action = 1916});
  Run(button);
  EXPECT_EQ(h.ui.tutorialStep, second);
  // At the last step the pointer stays where it is and does not become null.
  Run(button);
  EXPECT_EQ(h.ui.tutorialStep, second);
  // Cleared before the steps are freed, so the interface is not left pointing at a deleted step.
  h.ui.tutorialStep = nullptr;
  CLListItem::FreeAll(steps);
}

TEST_F(ProgramActions, SelectionAndScreenMarkActionsWorkOnTheirOwnScreen) {
  // Created ahead of Write and Open under the same name, so that the opened screen is this object
  // and its override hears the selection.
  SelectionScreen screen(h.screens, "T_SELECT");
  h.Write({.name = "T_SELECT", .objects = {{.name = "B", .action = 2130}, {.name = "M", .action = 2143}}});
  h.Open("T_SELECT");
  h.Activate("T_SELECT", "B");
  EXPECT_EQ(screen.heard, &h.Object("T_SELECT", "B"));
  const uint32_t flags = screen.hapFlags & 0xC0;
  h.Activate("T_SELECT", "M");
  // Bit 0x80 decides and 0x40 follows it: if 0x80 was on, both go off, otherwise both go on. The
  // second press gives the opposite.
  EXPECT_EQ(screen.hapFlags & 0xC0, (flags & 0x80) ? 0u : 0xC0u);
  h.Activate("T_SELECT", "M");
  EXPECT_EQ(screen.hapFlags & 0xC0, (flags & 0x80) ? 0xC0u : 0u);
}

TEST_F(ProgramActions, DeletingTheShownNewsClosesItsPopupAndFreesTheItem) {
  const int local = h.world.localRegion->regionNumber;
  // The list takes ownership and the raw pointer is only borrowed. After the deletion it must not
  // be dereferenced.
  CNewsList* item = h.world.news.LinkAtHead(local, std::make_unique<CNewsList>(local));
  // Taken after linking, so it includes the new item and must drop by exactly one.
  const int32_t count = h.world.news.Count(local);
  h.ui.newsPopupItem = item;
  h.Write({.name = "T_NEWS", .objects = {{.name = "DEL", .action = 2172, .bindings = {0, 13, 0, 0}}}});
  h.OpenPopup("T_NEWS");
  h.Activate("T_NEWS", "DEL");
  EXPECT_FALSE(h.IsOpen("T_NEWS"));
  EXPECT_EQ(h.world.news.Count(local), count - 1);
  // The interface's pointer has to be cleared together with the deletion, or it would refer to a
  // freed item.
  EXPECT_EQ(h.ui.newsPopupItem, nullptr);
  // On a screen that is no popup, nothing is closed.
  Act({.action = 2172, .bindings = {0, 13, 0, 0}});
  EXPECT_TRUE(h.IsOpen(last));
}

}  // namespace program_actions_test
