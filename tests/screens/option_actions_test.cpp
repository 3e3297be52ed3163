// The speed and pause buttons, the option switches of the settings popup and the rules of the game
// being set up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "screens/action_fixture.h"
#include "world/clock_gate.h"
#include "world/game_speed.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace option_actions_test {

class OptionActions : public ActionTest {
 protected:
  int Level() { return GetSpeedLevel(h.world.gameState, Options()); }
  uint32_t& Word(int word) { return Options().flagWords[static_cast<size_t>(word)]; }
};

TEST_F(OptionActions, SpeedButtonsStepWithinTheLevels) {
  struct Case {
    int32_t action;
    int from, to;
  };
  const Case cases[] = {
      {1142, 3, 2}, {1142, 0, 0}, {1143, 3, 4}, {1143, 6, 6}, {1144, 1, 6}, {1141, 4, 0}, {1185, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " from " << c.from);
    SetGameSpeed(h.world, c.from, false);
    Act({.action = c.action});
    EXPECT_EQ(Level(), c.to);
  }
}

TEST_F(OptionActions, PauseAndResumeReturnToTheChosenLevel) {
  Act({.action = 1301}, false, 2);
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(h.world.gameState.resumeLevel, 3);
  Cobjects& pause = Place({.action = 1302});
  Run(pause);
  EXPECT_EQ(LoadGameSpeed(h.world.gameState), 0);
  Run(pause);
  EXPECT_EQ(Level(), 3);
  // A list row past the levels chooses the top one.
  Act({.action = 1301}, false, 40);
  EXPECT_EQ(Level(), kTopSpeedLevel);
  EXPECT_EQ(h.world.gameState.resumeLevel, kTopSpeedLevel);
}

// The speed bar's levels are radio entries of a group whose action is 1301: a clicked level (as
// the pointer turns an entry on) runs the game at it, from a pause too; a refresh that lights the
// level being played runs nothing.
TEST_F(OptionActions, ClickingASpeedLevelOfTheBarRunsTheGameAtIt) {
  constexpr uint32_t kGroup = object_flags::kGroup | object_flags::kPassThrough;
  constexpr uint32_t kEntry = object_flags::kClickable | object_flags::kRadio;
  const std::string screen = "T_SPEED_BAR";
  std::vector<FixtureObject> objects{{.name = "Speed", .action = 1301, .flags = kGroup, .display = 1301}};
  for (int32_t level = 0; level < 6; ++level)
    objects.push_back(
        {.name = "Speed" + std::to_string(level + 1), .value = level, .flags = kEntry, .parent = "Speed"});
  h.Write({.name = screen, .objects = objects});
  h.Open(screen, BindingValue::Number(0));
  SetGameSpeed(h.world, 0, false);
  const auto click = [&](int level) {
    Cobjects& entry = h.Object(screen, "Speed" + std::to_string(level));
    entry.SetState(entry.state | object_state::kOn, false, 0, gui_message::kLeftDown, 0, 0, 0, true);
  };
  click(4);
  EXPECT_EQ(Level(), 4) << "a level clicked while paused";
  EXPECT_EQ(h.world.gameState.resumeLevel, 4);
  click(2);
  EXPECT_EQ(Level(), 2);
  h.Object(screen, "Speed").SetOn(5, false);
  EXPECT_EQ(Level(), 2) << "a refresh that shows a level chose it";
}

TEST_F(OptionActions, EachSwitchFlipsItsOwnBit) {
  struct Switch {
    int32_t action;
    int word;
    uint32_t bit;
  };
  const Switch switches[] = {
      {1160, 1, 0x40000},  {1161, 0, 0x8000},   {1163, 0, 0x80000}, {1166, 1, 0x1000},     {1167, 0, 0x2000000},
      {1168, 0, 0x800000}, {1169, 0, 0x400000}, {1170, 1, 0x800},   {1171, 0, 0x20000000}, {1174, 1, 0x800000},
      {1175, 1, 0x100},    {1176, 1, 0x10000},  {1177, 1, 0x20000}, {1178, 1, 0x100000},   {1431, 3, 0x40000},
      {1628, 0, 0x40000},  {1629, 0, 0x100000}, {1648, 1, 0x2000},  {1727, 1, 0x20000000},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(testing::Message() << "action " << s.action);
    const auto before = Options().flagWords;
    h.TakeRefresh();
    Act({.action = s.action});
    auto expected = before;
    expected[static_cast<size_t>(s.word)] ^= s.bit;
    EXPECT_EQ(Options().flagWords, expected);
    EXPECT_TRUE(h.TakeRefresh());
  }

  // The grid switches its companion bit of the fifth word too; the frame rate and the hardware
  // cursor are switched where they live.
  const uint32_t grid = Word(1), extra = Options().flagWordAfter, app = App().settingsFlags;
  Act({.action = 1165});
  EXPECT_EQ(Word(1) ^ grid, 0x20u);
  EXPECT_EQ(Options().flagWordAfter ^ extra, 0x1u);
  const bool frameRate = h.gui.showFrameRate;
  Act({.action = 1164});
  EXPECT_NE(h.gui.showFrameRate, frameRate);
  Act({.action = 1444});
  EXPECT_EQ(App().settingsFlags ^ app, settings_bits::kUseHWCursor);
}

TEST_F(OptionActions, TheUnitDisplayStepsThroughFourStates) {
  constexpr uint32_t kHud = 0x40000, kDisc = 0x4000000;
  Word(0) &= ~(kHud | kDisc);
  Cobjects& button = Place({.action = 1162});
  const uint32_t states[] = {kHud, kHud | kDisc, kDisc, 0};
  for (uint32_t state : states) {
    Run(button);
    EXPECT_EQ(Word(0) & (kHud | kDisc), state);
  }
}

// Sound and music mute together: either off mutes both, both on unmutes both.
TEST_F(OptionActions, TheMuteSwitchMovesSoundAndMusicTogether) {
  constexpr uint32_t kSound = 0x400000, kMusic = 0x800000;
  Cobjects& button = Place({.action = 1179});
  Word(2) = (Word(2) & ~(kSound | kMusic)) | kSound;
  Run(button);
  EXPECT_EQ(Word(2) & (kSound | kMusic), kSound | kMusic);
  Run(button);
  EXPECT_EQ(Word(2) & (kSound | kMusic), 0u);
}

TEST_F(OptionActions, SettingsPopupSwitches) {
  // The settings popup opens in single player only.
  h.Write({.name = "POP_SETTINGS"});
  h.world.Net().multiplayer = true;
  Act({.action = 1115});
  EXPECT_FALSE(h.IsOpen("POP_SETTINGS"));
  h.world.Net().multiplayer = false;
  Act({.action = 1115});
  EXPECT_TRUE(h.IsOpen("POP_SETTINGS"));

  // The resources overlay goes off with the clicked object's check.
  Word(1) |= 0x80;
  Cobjects& resources = Act({.action = 1172}, true);
  EXPECT_FALSE(Word(1) & 0x80u);
  EXPECT_FALSE(Cobjects::IsChecked(&resources));

  // Without the automatic pitch the map is seen from above.
  Word(1) |= 0x1000000;
  h.gui.mapView.pitchDegrees = 30.0f;
  Act({.action = 1173});
  EXPECT_FALSE(Word(1) & 0x1000000u);
  EXPECT_EQ(h.gui.mapView.pitchDegrees, 0.0f);

  const uint32_t syncPause = Word(3) & 0x80;
  Act({.action = 1184});
  EXPECT_NE(Word(3) & 0x80, syncPause);

  // Every option back to its default, and the reset button hides itself.
  Word(0) ^= 0x8000;
  Cobjects& reset = Act({.action = 1430});
  EXPECT_EQ(Options(), GameOptions{});
  EXPECT_TRUE(reset.state & object_state::kHidden);
}

// A switch by number flips bit (n mod 32) of word (n div 32); a number past the four words names
// none.
TEST_F(OptionActions, ASwitchByNumberStaysInsideTheFlagWords) {
  const uint32_t grid = Word(1);
  Act({.action = 1200, .value = 37});
  EXPECT_EQ(Word(1) ^ grid, 0x20u) << "\"ovshowgrid:\"";
  const GameOptions before = Options();
  for (int32_t outside : {128, 200, -1}) Act({.action = 1200, .value = outside});
  EXPECT_EQ(Options(), before);
}

TEST_F(OptionActions, EachRuleFlipsItsOwnBit) {
  struct Rule {
    int32_t action;
    bool setup;  // the set-up word, else the option word
    uint32_t bit;
  };
  const Rule rules[] = {
      {1700, false, 0x400},    {1701, false, 0x1000}, {1702, false, 0x8000}, {1703, false, 0x1}, {1705, true, 0x4},
      {1706, false, 0x200000}, {1707, false, 0x200},  {1708, false, 0x100},  {1709, false, 0x8},
      {1710, false, 0x4000},   {1711, false, 0x2000}, {1712, true, 0x8},     {1713, false, 0x400000},
      {1714, true, 0x1},
  };
  SessionSettings& settings = h.world.sessionSettings;
  for (const Rule& r : rules) {
    SCOPED_TRACE(testing::Message() << "action " << r.action);
    const uint32_t options = settings.optionFlags, setup = settings.setupFlags;
    Act({.action = r.action});
    EXPECT_EQ(settings.optionFlags ^ options, r.setup ? 0u : r.bit);
    EXPECT_EQ(settings.setupFlags ^ setup, r.setup ? r.bit : 0u);
  }
}

// Fog of war switched on during a game gives the local region its sight grid at once; in the lobby
// it only marks the rule, which the game's start then follows.
TEST_F(OptionActions, FogOfWarSwitchedInAGameSeedsTheSightGridAtOnce) {
  h.world.AllocateMap(6, 4, 0);
  h.world.sessionSettings.optionFlags &= ~session_options::kFogOfWar;
  Act({.action = 1703});
  EXPECT_TRUE(h.world.fogOfWarHexes.empty()) << "not in a game";
  Act({.action = 1703});
  h.gui.mode = CGuiManager::kModeGame;
  Act({.action = 1703});
  EXPECT_TRUE(h.world.sessionSettings.optionFlags & session_options::kFogOfWar);
  EXPECT_EQ(h.world.fogOfWarHexes.size(), h.world.map.CellCount());
}

}  // namespace option_actions_test
