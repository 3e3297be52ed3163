#include "screens/session_display_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "data/game_date.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "screens/interface_options.h"

namespace session_display_cases_test {

// Fills a localised list with "<key><index>" and puts the program's texts back at the end.
class SessionDisplays : public BindingFixture {
 protected:
  SessionDisplays() : savedTexts_(LocalTexts()), savedOptions_(Options()), savedMonths_(CalendarMonthNames()) {
    Name(LocalTexts().gamediff, "diff");
    Name(LocalTexts().gameresource, "res");
    Name(LocalTexts().setinitialfunds, "funds");
    Name(LocalTexts().unitinit, "init");
    Name(LocalTexts().gamelen, "len");
    Name(LocalTexts().gamespeed, "speed");
    Name(LocalTexts().hotrelations, "hot");
    Name(LocalTexts().ordinitiative, "ini");
    Name(LocalTexts().ordspeed, "speed");
    Name(LocalTexts().ordroute, "route");
    Name(LocalTexts().ordlosstol, "loss");
    CalendarMonthNames().shortNames[2] = "March";
  }
  ~SessionDisplays() override {
    LocalTexts() = savedTexts_;
    Options() = savedOptions_;
    CalendarMonthNames() = savedMonths_;
  }
  template <size_t N>
  static void Name(std::array<std::string, N>& list, const std::string& key) {
    for (size_t i = 0; i < N; ++i) list[i] = key + std::to_string(i);
  }

  // The text an object of the display id bound to `value` shows after its refresh.
  std::string Text(int32_t display, int32_t value = 0) {
    auto& label = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, value, display));
    label.text.length = 40;
    label.SetText("before", false);
    panel->RefreshObjectContent(&label);
    return label.GetText();
  }
  Cobjects& Refreshed(uint16_t type, int32_t display, int32_t value = 0) {
    Cobjects& object = Add(type, {0, 0, 0, 0}, value, display);
    panel->RefreshObjectContent(&object);
    return object;
  }
  bool Checked(int32_t display) { return Refreshed(gui_type::kBox, display).state & object_state::kOn; }
  bool Hidden(int32_t display, int32_t value = 0) {
    return Refreshed(gui_type::kBox, display, value).state & object_state::kHidden;
  }

  SessionSettings& session = world.sessionSettings;

 private:
  LocalizedTexts savedTexts_;
  GameOptions savedOptions_;
  MonthNames savedMonths_;
};

TEST_F(SessionDisplays, SessionOptionBoxesFollowTheirFlagsSomeNegated) {
  struct Box {
    int32_t display;
    bool negated;
  };
  const Box boxes[] = {{1700, true},  {1706, true},  {1708, true},  {1709, true},  {1714, true},
                       {1701, false}, {1702, false}, {1703, false}, {1705, false}, {1707, false},
                       {1710, false}, {1711, false}, {1712, false}, {1713, false}, {1780, false}};
  for (const bool on : {false, true}) {
    session.optionFlags = on ? 0xFFFFFFFFu : 0;
    session.setupFlags = on ? 0xFFFFFFFFu : 0;
    for (const Box& box : boxes) EXPECT_EQ(Checked(box.display), on != box.negated) << box.display << " on " << on;
  }
  // Each box reads its own bit: one flag alone turns on one box.
  session.optionFlags = session_options::kFogOfWar;
  session.setupFlags = session_setup::kThirdPartyRel;
  EXPECT_TRUE(Checked(1703));
  EXPECT_TRUE(Checked(1712));
  EXPECT_FALSE(Checked(1701));
  EXPECT_FALSE(Checked(1705));
}

TEST_F(SessionDisplays, TheCapitalMoveBoxHidesUnderVictoryCondition1) {
  session.victoryType = 1;
  EXPECT_TRUE(Hidden(1707));
  session.victoryType = 2;
  EXPECT_FALSE(Hidden(1707));
}

TEST_F(SessionDisplays, SettingNamesReadTheirListsAndStayEmptyOutsideThem) {
  session.difficulty[0] = 3;
  session.difficulty[1] = 1;
  session.difficulty[2] = 200;  // out of the list
  session.resources = 4;
  session.initialFunds = 9;  // out of the list
  session.unitInitSetting = 1;
  session.approvalEffect = 0;
  struct Row {
    int32_t display;
    int32_t value;
    const char* text;
  };
  const Row rows[] = {
      {1553, 0, "diff3"},  {1553, 1, "diff1"},  {1553, 2, ""},       {1553, 7, ""},  {1554, 0, "res4"},
      {1558, 0, ""},       {1671, 2, "diff2"},  {1671, 5, ""},       {1671, -1, ""}, {1672, 1, "res1"},
      {1673, 3, "funds3"}, {1717, 0, "init2"},  {1725, 0, "init1"},  {1725, 4, ""},  {1729, 3, "init4"},
      {1781, 0, "hot1"},   {1303, 0, "speed1"}, {1303, 5, "speed6"}, {1303, 6, ""},  {1724, 12, "len12"},
      {1724, 13, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(Text(row.display, row.value), row.text) << row.display << " v " << row.value;
}

TEST_F(SessionDisplays, GameLengthNamesTheMonthsOrTheVictoryDate) {
  struct Row {
    uint8_t months;
    const char* text;
    int32_t group;
  };
  const Row rows[] = {{0, "len0", 0},  {24, "len4", 4},    {30, "len4", 4},
                      {60, "len7", 7}, {120, "len12", 12}, {254, "len12", 23}};
  for (const Row& row : rows) {
    session.gameLength = row.months;
    EXPECT_EQ(Text(1719), row.text) << int{row.months};
    EXPECT_EQ(Refreshed(gui_type::kBox, 1720).groupValue, row.group) << int{row.months};
  }
  session.gameLength = 255;
  session.victoryDay = static_cast<uint32_t>(DateFromYmd(1985, 3, 3).dayNumber);
  EXPECT_EQ(Text(1719), "Mar 3, 1985");
}

TEST_F(SessionDisplays, SpeedButtonsShowTheLevelAndWhetherTheGameRuns) {
  struct Row {
    uint8_t level;
    int32_t speed;
    bool paused;
    int16_t frame;
    const char* tip;
    bool running;  // 1301 checked; 1302 checked is the opposite
  };
  const Row rows[] = {{3, 30, false, 2, "speed3", true},
                      {3, 30, true, 2, "speed3", false},
                      {6, 0, false, 5, "speed6", false},
                      {0, 5, false, 0, "speed1", true}};
  for (const Row& row : rows) {
    world.gameState.resumeLevel = row.level;
    world.gameState.gameSpeed = row.speed;
    ui.paused = row.paused;
    auto& button = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1301));
    EXPECT_EQ(button.currentFrame, row.frame) << int{row.level};
    EXPECT_EQ(button.groupValue, row.frame);
    EXPECT_EQ(button.toolTips[0], row.tip);
    EXPECT_EQ((button.state & object_state::kOn) != 0, row.running);
    EXPECT_EQ(Checked(1302), !row.running);
    EXPECT_EQ(Hidden(2001), row.speed != 0);
    // The level byte is the clock's: the buttons never write it.
    EXPECT_EQ(world.gameState.resumeLevel, row.level);
  }
}

// A choice group lights its member of the value shown (the frame's speed levels, the lobby's
// settings); the refresh tells no one, or it would act as the player's choice.
TEST_F(SessionDisplays, AChoiceGroupLightsTheMemberOfItsValue) {
  Cobjects& group = Add(gui_type::kBox, {0, 0, 0, 0}, 0, 1301);
  group.flags |= object_flags::kGroup;
  std::vector<Cobjects*> members;
  for (int32_t level = 0; level < 6; ++level) {
    Cobjects* member = group.AddChild(CreateGuiObject(gui_type::kString).release());
    member->flags |= object_flags::kRadio;
    member->udef = level;
    member->owner.hap = panel.get();
    members.push_back(member);
  }
  // A paused game lights no level, whether its speed is 0 or the interface holds it: Pause alone
  // shows lit. The group keeps the level to resume at.
  const struct {
    uint8_t level;
    int32_t speed;
    bool paused;
    int32_t lit;  // the member lit, or -1
  } rows[] = {{4, 7, false, 3}, {2, 7, false, 1}, {2, 0, false, -1}, {0, 0, false, -1}, {5, 7, true, -1}};
  for (const auto& row : rows) {
    world.gameState.resumeLevel = row.level;
    world.gameState.gameSpeed = row.speed;
    ui.paused = row.paused;
    panel->RefreshObjectContent(&group);
    for (int32_t member = 0; member < 6; ++member)
      EXPECT_EQ((members[static_cast<size_t>(member)]->state & object_state::kOn) != 0, member == row.lit)
          << int{row.level} << " " << row.speed << " " << member;
    EXPECT_EQ(group.groupValue, std::max<int32_t>(row.level, 1) - 1);
    EXPECT_EQ(world.gameState.gameSpeed, row.speed);  // the group's choice (1301) never ran
  }
}

TEST_F(SessionDisplays, TheFrameDateMovesWithTheCurrentDay) {
  world.gameState.startDay = static_cast<uint32_t>(DateFromYmd(1985, 3, 1).dayNumber);
  world.gameState.currentDay = static_cast<uint32_t>(DateFromYmd(1985, 3, 3).dayNumber);
  EXPECT_EQ(Text(100), "Mar 3, 1985");
  ++world.gameState.currentDay;
  EXPECT_EQ(Text(100), "Mar 4, 1985");
}

// The save screen's name field shows the name typed so far: a refresh between two keys keeps it.
TEST_F(SessionDisplays, TheNameFieldsShowTheNameTypedSoFar) {
  ui.chosenGameName = "road1";
  for (int32_t display : {1424, 1426, 1544}) {
    auto& field = static_cast<Cobedit&>(Add(gui_type::kEdit, {0, 0, 0, 0}, 0, display));
    field.text.length = 40;
    field.SetText("road", false);
    panel->RefreshObjectContent(&field);
    EXPECT_EQ(field.GetText(), "road1") << display;
  }
}

TEST_F(SessionDisplays, OptionBoxesShowThePlayersSwitches) {
  struct Box {
    int32_t display;
    player_option::Switch option;
  };
  const Box boxes[] = {{1431, player_option::kNoTipShow},
                       {1628, player_option::kUnitHudOn},
                       {1629, player_option::kUnitHudCenter},
                       {1648, player_option::kShowWater},
                       {1727, player_option::kShowGarrisons}};
  for (const Box& box : boxes) {
    for (const bool on : {false, true}) {
      Options().flagWords = {};
      if (on) Options().flagWords[static_cast<size_t>(box.option.word)] = box.option.bit;
      EXPECT_EQ(Checked(box.display), on) << box.display;
    }
  }
  // Formation moves: the box shows the option off; Shift held shows the other way.
  Options().flagWords = {};
  EXPECT_TRUE(Checked(1886));
  Options().flagWords[3] = player_option::kFormationMoveShift.bit;
  EXPECT_FALSE(Checked(1886));
}

// The options screen: an option bit by its number (word x 32 + bit), a volume's slide bar, and the
// choice of screen sizes showing the size of the settings (none for a size the table lacks).
TEST_F(SessionDisplays, TheOptionsShowTheirBitsVolumesAndScreenSize) {
  Options().flagWords = {};
  Options().flagWords[1] = 1u << 5;  // "ovshowgrid:", bit number 37
  EXPECT_TRUE(Refreshed(gui_type::kBox, 1200, 37).state & object_state::kOn);
  for (const int32_t bit : {36, 5, 127, 128, -1})
    EXPECT_FALSE(Refreshed(gui_type::kBox, 1200, bit).state & object_state::kOn) << bit;

  Options().volumes[1] = 0.25f;
  auto& music = dynamic_cast<Cobslidebar&>(Refreshed(gui_type::kSlideBar, 1201, 1));
  EXPECT_FLOAT_EQ(music.GetScaledValue(), 0.25f);
  auto& outside = dynamic_cast<Cobslidebar&>(Refreshed(gui_type::kSlideBar, 1201, 16));
  EXPECT_FLOAT_EQ(outside.position, 1.0f) << "no setting 16: the bar stays";

  const CApp saved = App();
  const struct {
    int32_t width, height, entry;
  } sizes[] = {{1280, 800, 4}, {1024, 768, 0}, {1440, 900, 7}, {1920, 1080, -1}, {0, 0, -1}};
  for (const auto& size : sizes) {
    App().displayWidth = size.width;
    App().displayHeight = size.height;
    Cobjects& choice = Add(gui_type::kBox, {0, 0, 0, 0}, 0, 1796);
    choice.flags |= object_flags::kGroup;
    panel->RefreshObjectContent(&choice);
    EXPECT_EQ(choice.GetValue(), size.entry) << size.width << "x" << size.height;
  }
  App() = saved;
}

TEST_F(SessionDisplays, ScreenModesAndNetworkSlots) {
  EXPECT_EQ(Text(1797, 6), "1400x1050");
  EXPECT_EQ(Text(1797, 8), "before");  // outside the table: no value
  world.netSlots[4].state = net_slot_state::kInUse;
  world.netSlots[4].ready = 1;
  world.netSlots[4].lastReportedTick = 12;
  EXPECT_FALSE(Hidden(1456, 4));
  EXPECT_TRUE(Hidden(1456, 5));
  EXPECT_TRUE(Hidden(1452, 4));
  EXPECT_FALSE(Hidden(1453, 4));
  EXPECT_TRUE(Hidden(1456, 32));  // past the table
  EXPECT_TRUE(Hidden(1456, -1));
}

// The status line shows the network object's last word on a host or join while it has one.
TEST_F(SessionDisplays, TheStatusLineShowsTheSessionsWordWhileItHasOne) {
  CNetStage& stage = NetStage();
  stage.statusText = "Could not join the session";
  stage.statusCount = 1;
  EXPECT_EQ(Text(1500), "Could not join the session");
  EXPECT_FALSE(Hidden(1500));
  stage.statusCount = 0;
  EXPECT_TRUE(Hidden(1500));
  EXPECT_EQ(Text(1500), "before");
  stage.statusText.clear();
}

// The application's message on a text line and in a word list; an empty one leaves both empty.
TEST_F(SessionDisplays, TheMessageTextShowsTheApplicationsMessage) {
  App().messageText = "The scenario \"Lost\" could not be loaded.";
  EXPECT_EQ(Text(1266), "The scenario \"Lost\" could not be loaded.");
  auto& words = static_cast<Cobwordlist&>(Refreshed(gui_type::kWordList, 1266));
  EXPECT_EQ(words.text, App().messageText);
  App().messageText.clear();
  EXPECT_EQ(Text(1266), "");
  panel->RefreshObjectContent(&words);
  EXPECT_EQ(words.text, "");
}

TEST_F(SessionDisplays, FixedStates) {
  for (const int32_t display : {1281, 1504, 1755, 1889}) EXPECT_TRUE(Hidden(display)) << display;
  EXPECT_TRUE(Hidden(1616));
  Cobjects& withUnit = Add(gui_type::kBox, {0, 7, 0, 0}, 0, 1616);  // value code 7: the selected unit
  ui.selectedPlacedUnit = parts.enemyUnit;
  panel->RefreshObjectContent(&withUnit);
  EXPECT_FALSE(withUnit.state & object_state::kHidden);
  EXPECT_TRUE(Checked(1395));
  EXPECT_EQ(Refreshed(gui_type::kBox, 1824).groupValue, -1);
  EXPECT_EQ(static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1272, 0x30005)).currentFrame, 5);
  EXPECT_TRUE(Hidden(1606, 0));
  EXPECT_FALSE(Hidden(1606, 2));
  EXPECT_FALSE(Hidden(1853, -2));
}

// The order panel's pictures show the initiative (setting 3), the loss tolerance (setting 8), the
// speed (0) and the route (1) the selected units share, one frame up: frame 0 when they differ.
TEST_F(SessionDisplays, OrderPicturesShowTheSettingsTheSelectionShares) {
  auto& settings = ui.unitSelection.orders.orderSettings;
  settings[3] = 2;
  settings[8] = SelectionOrderEdit::kDiffers;
  const auto& initiative = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1483));
  EXPECT_EQ(initiative.currentFrame, 3);
  EXPECT_EQ(initiative.groupValue, 2);
  EXPECT_EQ(initiative.toolTips[0], "ini3");
  const auto& tolerance = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1495));
  EXPECT_EQ(tolerance.currentFrame, 0);
  EXPECT_EQ(tolerance.groupValue, SelectionOrderEdit::kDiffers);
  EXPECT_EQ(tolerance.toolTips[0], "loss0");
  // The speed (setting 0) and the route (setting 1).
  settings[0] = 1;
  settings[1] = SelectionOrderEdit::kUnset;
  const auto& speed = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1060));
  EXPECT_EQ(speed.currentFrame, 2);
  EXPECT_EQ(speed.toolTips[0], "speed2");
  const auto& route = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 1065));
  EXPECT_EQ(route.currentFrame, -1);
  EXPECT_EQ(route.groupValue, SelectionOrderEdit::kUnset);
  EXPECT_EQ(route.toolTips[0], "");
}

}  // namespace session_display_cases_test
