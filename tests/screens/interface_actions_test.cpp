// The actions on the interface itself: screens and popups, quitting and leaving, the player's
// switches and overlays, the tip of the day, the language, mail and the chat line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "screens/action_fixture.h"
#include "screens/interface_options.h"
#include "world/mapx_header.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_record.h"

namespace interface_actions_test {

using Strings = std::vector<std::string>;

// Adds short access to the option words and a way to write small popup screens. The words come
// back by reference, so a test can read a switch, set it up beforehand and see what an action did
// to it.
class InterfaceActions : public ActionTest {
 protected:
  uint32_t& Word(int word) { return Options().flagWords[static_cast<size_t>(word)]; }
  bool Bit(int word, uint32_t bit) { return (Word(word) & bit) != 0; }
  // A popup screen of the test's own under that name.
  void Popup(const std::string& name, bool menu = false) { h.Write({.name = name, .popupMenu = menu, .rootValue = 5}); }
};

TEST_F(InterfaceActions, EachActionDoesItsOwnThing) {
  // The popups must be written before the table runs, because the cases look them up by name. Each
  // gets an empty screen, which is enough to tell whether it opened and with which value.
  for (const char* name : {"T_POP", "POPUPMENU", "POPUPMENUMAP", "POPUPMENUMAPB", "POPUPMENUMAPF", "POPUPMENUMAPH",
                           "EMAIL", "POP_BZ", "POP_TH"})
    Popup(name);
  h.ui.slotValues[2] = BindingValue::Number(44);
  // Taken before the first case runs, so later cases can tell which bits changed from the starting
  // options.
  const uint32_t overlays = Word(1), units = Word(0), interface2 = Word(3);
  // Builds a check that exactly one bit changed: the XOR of the word now and before must equal
  // that bit, so a second changed bit fails too. The inner lambda copies its arguments because it
  // runs long after this call has returned.
  const auto flipped = [&](int word, uint32_t before, uint32_t bit) {
    return [=, this] { EXPECT_EQ(Word(word) ^ before, bit); };
  };
  // The cases build on each other, so their order matters. Action 14 closes the T_POP that action
  // 12 opened, the reset by 593 brings back the options that 718 is compared with, and 741 with
  // value 0 must close the popup its predecessor opened. A case put in between must leave that
  // state alone.
  const std::vector<Case> cases = {
      {.what = "the quit button hides itself and asks to quit",
       .object = {.action = 3},
       .expect =
           [&] {
             EXPECT_EQ(requests.calls, Strings{"RequestQuit"});
             EXPECT_TRUE(h.Object(last, "O").state & object_state::kHidden);
           }},
      {.what = "its own text opens as a popup with the slot's value",
       .object = {.action = 12, .bindings = {0, 0, 0, 2}, .userText = "T_POP", .type = gui_type::kDdBitmap},
       .expect =
           [&] {
             ASSERT_TRUE(h.IsOpen("T_POP"));
             // The fourth binding names slot 2, which was given 44 above; the popup receives the
             // slot's value and not the object's own.
             EXPECT_EQ(h.Find("T_POP")->openParam, BindingValue::Number(44));
           }},
      {.what = "closes the popups", .object = {.action = 14}, .expect = [&] { EXPECT_FALSE(h.IsOpen("T_POP")); }},
      {.what = "the popup menu opens with the object, at the object",
       .object = {.action = 16, .userText = "menu entries", .type = gui_type::kDdBitmap},
       .expect =
           [&] {
             ASSERT_TRUE(h.IsOpen("POPUPMENU"));
             EXPECT_EQ(h.Find("POPUPMENU")->openParam, BindingValue::Reference(&h.Object(last, "O")));
             EXPECT_EQ(h.Find("POPUPMENU")->requestedY, h.Object(last, "O").GetScreenRect()[1]);
           }},
      {.what = "map menu",
       .object = {.action = 18, .value = 6},
       .expect = [&] { EXPECT_EQ(h.Find("POPUPMENUMAP")->openParam, BindingValue::Number(6)); }},
      {.what = "map menu B",
       .object = {.action = 20, .value = 7},
       .expect = [&] { EXPECT_TRUE(h.IsOpen("POPUPMENUMAPB")); }},
      {.what = "map menu F",
       .object = {.action = 21, .value = 8},
       .expect = [&] { EXPECT_TRUE(h.IsOpen("POPUPMENUMAPF")); }},
      {.what = "the hex menu opens on department 5",
       .object = {.action = 41},
       .expect =
           [&] {
             EXPECT_TRUE(h.IsOpen("POPUPMENUMAPH"));
             EXPECT_EQ(h.ui.department, 5);
             EXPECT_EQ(h.ui.subDepartment[5], 1);
           }},
      {.what = "ownership overlay", .object = {.action = 81}, .expect = flipped(1, overlays, 0x400)},
      {.what = "no-terrain-meshes switch with bound number 1",
       .object = {.action = 15, .value = 1},
       .expect = [&] { EXPECT_EQ(Options().mapRuntimeFlags & 0x10000u, 0x10000u); }},
      {.what = "the map's imagery switch otherwise",
       .object = {.action = 15, .value = 0},
       .expect =
           [&] {
             // Value 0 takes the other branch of action 15: the switch is kept in the map's header
             // instead of the runtime options, and the view is marked so that the map is drawn
             // anew.
             EXPECT_TRUE(h.world.header.mapFlags & map_flags::kWorldImagery);
             EXPECT_TRUE(h.gui.mapView.mapDirty);
             EXPECT_TRUE(h.gui.mapView.viewChanged);
           }},
      {.what = "colour overlays cleared",
       .object = {.action = 189},
       .before = [&] { Options().mapRuntimeFlags |= 0x60000; },
       .expect =
           [&] {
             // The mask covers 0x400, the ownership bit flipped by action 81 earlier in the table,
             // but not 0x40. The borders bit is therefore compared with its starting value instead
             // of with zero.
             EXPECT_EQ(Word(1) & 0x2003F780u, 0u);
             EXPECT_EQ(Options().mapRuntimeFlags & 0x60000u, 0u);
             EXPECT_EQ(Word(1) & 0x40u, overlays & 0x40u) << "borders are not of the group";
           }},
      {.what = "interface switch 0x4 follows the check box",
       .object = {.action = 198},
       .checked = true,
       .expect = [&] { EXPECT_EQ(h.ui.optionFlags & 0x4u, 0x4u); }},
      {.what = "interface switch 0x1",
       .object = {.action = 304},
       .checked = true,
       .expect = [&] { EXPECT_TRUE(h.ui.optionFlags & 1u); }},
      {.what = "auto deploy set",
       .object = {.action = 456},
       .checked = true,
       .expect = [&] { EXPECT_TRUE(Bit(2, 0x100000)); }},
      {.what = "continuous set cleared when unchecked",
       .object = {.action = 457},
       .before = [&] { Word(2) |= 0x200000; },
       .expect = [&] { EXPECT_FALSE(Bit(2, 0x200000)); }},
      {.what = "language 2",
       .object = {.action = 591},
       .value = 2,
       .expect = [&] { EXPECT_EQ(App().languageFile, "LOCALES"); }},
      {.what = "options reset",
       .object = {.action = 593},
       .before = [&] { Word(0) ^= 0x8000; },
       .expect = [&] { EXPECT_EQ(Options(), GameOptions{}); }},
      {.what = "distance in hexes", .object = {.action = 718}, .expect = flipped(0, units, 0x40000000)},
      {.what = "mixed units in lists", .object = {.action = 719}, .expect = flipped(0, units ^ 0x40000000, 0x2000)},
      {.what = "options written",
       .object = {.action = 731},
       .expect = [&] { EXPECT_EQ(requests.calls, Strings{"SaveOptionsFile"}); }},
      {.what = "game-rules popup by value 1",
       .object = {.action = 741},
       .value = 1,
       .expect =
           [&] {
             EXPECT_TRUE(h.IsOpen("POP_TH"));
             EXPECT_FALSE(h.IsOpen("POP_BZ"));
           }},
      {.what = "speed popup by value 0, the other closed",
       .object = {.action = 741},
       .value = 0,
       .expect =
           [&] {
             EXPECT_TRUE(h.IsOpen("POP_BZ"));
             EXPECT_FALSE(h.IsOpen("POP_TH"));
           }},
      {.what = "chat target from the bound number",
       .object = {.action = 848, .value = 3},
       .expect = [&] { EXPECT_EQ(h.ui.chatTarget, 3); }},
      {.what = "pause on event", .object = {.action = 861}, .expect = flipped(3, interface2, 0x4000000)},
  };
  // The expectations capture locals of this test by reference, so the table has to run before the
  // test body ends.
  RunTable(cases);
}

// The first press moves the multiplier to 365 or back to 1, depending on how the switch stood. The
// second must restore both the bit and the factor, which is why the factor is read from the
// options before any press.
TEST_F(InterfaceActions, TheDayAnnualSwitchTwiceLeavesAllAsItWas) {
  const bool before = (Options().flagWords[2] & interface_option::kDayAnnual) != 0;
  const float factor = PerYearFactor(Options());
  Cobjects& button = Place({.action = 269});
  Run(button);
  EXPECT_NE((Options().flagWords[2] & interface_option::kDayAnnual) != 0, before);
  EXPECT_EQ(h.ui.displayMultiplier, before ? 1.0f : 365.0f);
  Run(button);
  EXPECT_EQ((Options().flagWords[2] & interface_option::kDayAnnual) != 0, before);
  EXPECT_EQ(h.ui.displayMultiplier, factor);
}

TEST_F(InterfaceActions, TheTipOfTheDayWrapsToTheFirstTipNeverToNone) {
  std::vector<TipOfDayRow>& tips = UiTables().tipsOfDay;
  // A zero in the first column marks a row as empty. Only rows 1 to 3 are filled, so every other
  // row must be skipped.
  for (TipOfDayRow& tip : tips) tip.values[0] = 0;
  for (int filled : {1, 2, 3}) tips[static_cast<size_t>(filled)].values[0] = 7;
  Cobjects& next = Place({.action = 830, .value = 1});
  Cobjects& back = Place({.action = 830, .value = 0});
  struct Step {
    Cobjects* button;
    int32_t from, to;
  };
  // Forward from 3 skips the empty rows and row 0 and lands on 1, as does forward from 511.
  // Backward does not wrap: 1 stays at 1, and 0 stays at 0.
  const Step steps[] = {{&next, 1, 2}, {&next, 3, 1}, {&back, 3, 2}, {&back, 1, 1}, {&back, 0, 0}, {&next, 511, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "from " << step.from);
    Options().nextTipOfDay = step.from;
    Run(*step.button);
    EXPECT_EQ(Options().nextTipOfDay, step.to);
  }
}

// The digit after the dollar sign picks the side. With 1 the popup stands 100 right of the
// object's left edge, with 2 it stands 282 left of it, and with 3 it lies over the object's
// corner. With 7 or no digit it sits above the object, while the popup menu with 5 opens at the
// corner.
TEST_F(InterfaceActions, APopupBesideItsObjectIsPlacedByTheTextsDigit) {
  Popup("T_BESIDE");
  Popup("T_MENU", true);
  struct Placement {
    const char* text;
    int dx;  // from the object's left edge
    bool aboveByHeight;
  };
  const Placement placements[] = {
      {"T_BESIDE$1", 100, false}, {"T_BESIDE$2", -282, false}, {"T_BESIDE$3", 0, false},
      {"T_BESIDE$7", 0, true},    {"T_BESIDE", 0, true},       {"T_MENU$5", 0, false},
  };
  h.ui.slotValues[4] = BindingValue::Number(9);
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.text);
    // Closes the popup of the previous row, so that the open check below speaks for this placement
    // alone.
    h.gui.ClosePopups();
    Cobjects& object =
        Act({.action = 55, .bindings = {0, 0, 0, 4}, .value = 3, .userText = p.text, .type = gui_type::kDdBitmap});
    const ObRect at = object.GetScreenRect();
    // Without a dollar sign find returns npos, and substr then keeps the whole text, so "T_BESIDE"
    // needs no case of its own.
    const std::string name = std::string(p.text).substr(0, std::string(p.text).find('$'));
    CHap& popup = *h.Find(name);
    ASSERT_TRUE(h.IsOpen(name));
    EXPECT_EQ(popup.openParam, BindingValue::Number(9));
    // Popup() writes the root with value 5, so a zero here shows that opening cleared it. The
    // object's own value 3 is not handed on either.
    EXPECT_EQ(popup.root->udef, 0) << "the root's value is cleared";
    EXPECT_EQ(popup.requestedX, at[0] + p.dx);
    // Moving up by the popup's full height puts its lower edge at the object's top edge.
    const int height = popup.root->rect[3] - popup.root->rect[1];
    EXPECT_EQ(popup.requestedY, at[1] - (p.aboveByHeight ? height : 0));
  }
  // Without a text of its own, nothing opens.
  h.gui.ClosePopups();
  Act({.action = 55});
  EXPECT_FALSE(h.IsOpen("T_BESIDE"));
}

TEST_F(InterfaceActions, LeavingDependsOnWhereThePlayerIs) {
  std::vector<std::string> backups;
  // Stands in for the real backup, so the test records the requested name and writes no map. It
  // returns 0 on each call.
  h.gui.writeMapBackup = [&](const char* name) {
    backups.emplace_back(name);
    return 0;
  };
  struct Mode {
    int mode;
    bool noBackup;
    Strings calls;
    Strings backups;
  };
  // In the menu and in the map editor leaving means quitting the program, and only the editor asks
  // for a backup, unless the setting turns it off. In a game the player leaves the game and the
  // program goes on.
  const Mode modes[] = {
      {CGuiManager::kModeMenu, false, {"RequestQuit"}, {}},
      {CGuiManager::kModeMapEditor, false, {"RequestQuit"}, {"BACKUPS\\AUTOBACKUPQ"}},
      {CGuiManager::kModeMapEditor, true, {"RequestQuit"}, {}},
      {CGuiManager::kModeGame, false, {"LeaveGame"}, {}},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(testing::Message() << "mode " << m.mode << (m.noBackup ? " without backups" : ""));
    h.gui.mode = m.mode;
    App().SetFlag(settings_bits::kMapeditNoAutoBackup, m.noBackup);
    // Both lists grow with each call, so they are emptied for each row; otherwise the calls of an
    // earlier mode would be compared as well.
    requests.calls.clear();
    backups.clear();
    Act({.action = 13});
    EXPECT_EQ(requests.calls, m.calls);
    EXPECT_EQ(backups, m.backups);
  }
  h.gui.mode = CGuiManager::kModeMenu;
}

TEST_F(InterfaceActions, TheLanguageChoiceNamesAFileOrNone) {
  // Values that stand for no language file, negative ones included, give an empty name.
  const std::pair<int32_t, const char*> choices[] = {{0, "LOCALEN"}, {3, "LOCALFR"}, {4, ""},
                                                     {5, ""},        {9, ""},        {-1, ""}};
  for (const auto& [value, file] : choices) {
    SCOPED_TRACE(value);
    // A marker that no choice yields: an empty result then proves that the action wrote the name
    // instead of leaving it as it was.
    App().languageFile = "before";
    Act({.action = 591}, false, value);
    EXPECT_EQ(App().languageFile, file);
  }
}

TEST_F(InterfaceActions, MailGoesToAHumanPlayersRegionOnly) {
  h.Write({.name = "EMAIL"});
  CRegion* other = nullptr;
  // Picks the first region that exists and is not the local player's. Slots without a region give
  // null and are passed over.
  for (int number = 1; number <= h.world.HighestSlot() && other == nullptr; ++number)
    if (CRegion* region = h.world.PlayerRegion(number); region != nullptr && region != h.world.localRegion)
      other = region;
  ASSERT_NE(other, nullptr);
  h.ui.focusRegion = static_cast<uint32_t>(other->regionNumber);
  const int number = other->regionNumber;
  // Recipients are kept as a bit set, eight regions to a byte: region 10 is byte 10 >> 3 = 1, bit
  // 10 & 7 = 2.
  const auto addressed = [&] { return (h.ui.newsPopupItem->rec.recipients[0][number >> 3] >> (number & 7)) & 1; };

  // For a computer player the letter is still made and the mail screen still opens, but no
  // recipient bit is set. The same region is then turned human, so its status is the only
  // difference between the two runs.
  other->StoreStatus(region_status::kActiveComputer);
  Act({.action = 597, .bindings = {1, 0, 0, 0}, .value = 1});
  ASSERT_NE(h.ui.newsPopupItem, nullptr);
  EXPECT_EQ(addressed(), 0) << "a computer player gets no mail";
  EXPECT_EQ(h.ui.newsPopupItem->rec.sourceRegion, h.world.localRegion->regionNumber);
  EXPECT_TRUE(h.IsOpen("EMAIL"));

  other->StoreStatus(region_status::kActiveHuman);
  Act({.action = 597, .bindings = {1, 0, 0, 0}, .value = 1});
  EXPECT_EQ(addressed(), 1);
  EXPECT_EQ(h.ui.newsReplyOriginal, nullptr);

  // Without a value the letter being written stays; the mail screen opens again.
  CNewsList* letter = h.ui.newsPopupItem;
  h.gui.ClosePopups();
  Act({.action = 597, .bindings = {1, 0, 0, 0}});
  EXPECT_EQ(h.ui.newsPopupItem, letter);
  EXPECT_TRUE(h.IsOpen("EMAIL"));
  // The letter was never sent, so it is given up here and not left in the interface.
  h.ui.DropUnsentNewsReply();
}

// A screen of the test's own that remembers the object whose selection it heard of.
class SelectionScreen : public CHap {
 public:
  using CHap::CHap;
  void OnSelectionChanged(Cobjects* object) override { heard = object; }
  Cobjects* heard = nullptr;
};

TEST_F(InterfaceActions, OnlyTheHotKeyScreenHearsItsOwnSelection) {
  // Created under this name before the screen is written, so the screen that opens is this object
  // and its override is the one called.
  SelectionScreen keys(h.screens, "T_KEYS");
  h.Write({.name = "T_KEYS", .objects = {{.name = "K", .action = 530}}});
  h.Open("T_KEYS");
  h.Activate("T_KEYS", "K");
  EXPECT_EQ(keys.heard, nullptr) << "not the hot-key screen";
  h.ui.hotKeyScreen = &keys;
  h.Activate("T_KEYS", "K");
  EXPECT_EQ(keys.heard, &h.Object("T_KEYS", "K"));
  // The screen is a local of this test, so the interface must not keep a pointer to it after the
  // end.
  h.ui.hotKeyScreen = nullptr;
}

TEST_F(InterfaceActions, TheChatLineIsSentEmptiedAndKeepsTheFocus) {
  Cobjects& line = Place({.action = 841, .type = gui_type::kEdit, .textLength = 100});
  line.SetText("hello all", false);
  Run(line);
  // The cast to a reference throws if the edit type did not produce a Cobstring, so a wrong object
  // fails the test here.
  EXPECT_EQ(dynamic_cast<Cobstring&>(line).GetText(), "");
  EXPECT_TRUE(line.HasFocus());
}

}  // namespace interface_actions_test
