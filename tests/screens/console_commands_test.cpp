// The console: each command line's effect on the sample game, the lines that do nothing (unknown,
// near misses, cheats before the unlock, anything in a network game), the two war lines' commands
// and the console line's action.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/ob_box.h"
#include "gui/ob_text.h"
#include "platform/session_log.h"
#include "screens/action_fixture.h"
#include "screens/interface_options.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world_digest.h"

namespace console_commands_test {

// The one line that sets kCheatsAllowed in the session's option flags. Tests that need the cheats
// to act type it first; the test of locked cheats counts on it not having been accepted.
constexpr char kUnlock[] = "hrlck xtxmyytfwqh";

// Adds a recording port and a few readers to the action fixture. Tests type lines straight into
// the interface and then compare world, options and port with what they held before.
class ConsoleCommands : public ActionTest {
 protected:
  // Attached before any line is typed, so the events that a command posts end up in the recorder,
  // where CallsOf finds them by name.
  ConsoleCommands() { h.world.SetPort(&port); }
  // "log on" switches a log that is reached without the fixture and so outlives it. Switching it
  // off here keeps one test's logging from running on into the next.
  ~ConsoleCommands() override { SessionLog().SetLogging(false); }

  // Bypasses the console's edit box; only the last test goes through the box and its action.
  void Type(const std::string& line) { h.ui.ExecuteConsoleCommand(line.c_str()); }
  // The unlock is a bit of the session's settings, not of the interface, which lets a test set it
  // by hand where typing is refused.
  bool Unlocked() const { return (h.world.sessionSettings.optionFlags & session_options::kCheatsAllowed) != 0; }
  // Looks the region up on each call and dereferences it unchecked, so the local slot must hold a
  // region.
  CRegion& Local() { return *h.world.PlayerRegion(h.world.gameState.localSlot); }
  // What any line could change: the world, the player's options and the session's rules.
  uint64_t Everything() {
    // Folds three parts into one number, so a single comparison covers them all. The slashes keep
    // neighbouring words apart: 1 and 23 give "1/23", 12 and 3 give "12/3". Commands waiting in
    // the sink and events sent to the port are not part of it, which is why the tests check those
    // separately.
    return BuildWorldDigest(h.world).Hash() ^
           std::hash<std::string>{}(std::to_string(Options().flagWords[0]) + "/" +
                                    std::to_string(Options().flagWords[3]) + "/" +
                                    std::to_string(Options().flagWordAfter)) ^
           h.world.sessionSettings.optionFlags;
  }

  RecordingGameShellPort port;
};

// The rows run in order on one game with no reset between them, so each expected value is worked
// out from the value read just before its line.
TEST_F(ConsoleCommands, EachCommandLineHasItsEffect) {
  struct Case {
    const char* line;
    std::function<double()> read;
    std::function<double(double)> expected;  // from the value before
  };
  // Makes a reader for one option bit, giving 1 or 0. The bit is captured by value because the
  // reader is called long after this lambda has returned.
  auto flag = [](uint32_t bit) { return [bit] { return (Options().flagWordAfter & bit) != 0 ? 1.0 : 0.0; }; };
  auto flips = [](double before) { return 1.0 - before; };
  // For lines that set a value whatever it was before, in contrast to the ones that flip or add.
  auto is = [](double value) { return [value](double) { return value; }; };
  CRegion& local = Local();
  auto ratings = [&local] { return local.worldIntegrity + local.domSubsidyRating + local.internationalStanding; };
  // "log on" reads with && so that 1 needs both the option bit and the running log; "log off"
  // reads with || so that 0 needs both gone. The sums cast back to float before adding, since the
  // fields' own rounding must be matched: a sum made in double could differ in its last digits.
  const std::vector<Case> cases = {
      {"log on", [] { return (Options().flagWords[3] & GameOptions::kOutLogDefBit) != 0 && SessionLog().Logging(); },
       is(1)},
      {"log off", [] { return (Options().flagWords[3] & GameOptions::kOutLogDefBit) != 0 || SessionLog().Logging(); },
       is(0)},
      {"cheat onedaybuild", flag(GameOptions::kCheatOneDayBuild), flips},
      {"cheat allunit", flag(GameOptions::kCheatAllUnits), flips},
      {"cheat breakground", flag(GameOptions::kCheatBreakGround), flips},
      {"cheat moreoffers", flag(GameOptions::kCheatMoreOffers), flips},
      {"cheat eventnow", flag(GameOptions::kCheatEventNow), flips},
      {"cheat endday", flag(GameOptions::kCheatEndDay), flips},
      {"cheat endday", flag(GameOptions::kCheatEndDay), flips},  // twice: back as it was
      {"cheat nomove", flag(GameOptions::kCheatNoMove), flips},
      {"cheat quorlix", [&local] { return local.treasury; },
       [](double before) { return static_cast<float>(before) + 1e10f; }},
      {"cheat shelovesmenot", ratings, is(0)},
      {"cheat shelovesme", ratings, is(3)},
      {"cheat finalexam", [&local] { return local.techLevel; }, [](double b) { return static_cast<float>(b) + 1.0f; }},
      {"cheat e=mc2",
       [this] {
         // A cost of 1 for each technology makes the sum equal the size of the list, which is what
         // the row expects.
         double sum = 0;
         for (const TechRecord& tech : h.world.techs) sum += tech.cost;
         return sum;
       },
       is(static_cast<double>(h.world.techs.size()))},
  };
  // Stops here if the unlock fails, since the cheat rows below would then all fail for that one
  // reason.
  Type(kUnlock);
  ASSERT_TRUE(Unlocked());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const double before = c.read();
    Type(c.line);
    EXPECT_DOUBLE_EQ(c.read(), c.expected(before));
  }
}

TEST_F(ConsoleCommands, SatellitesControlBytesAndTheWinChangeTheirRecords) {
  CRegion& local = Local();
  // Uneven starting values tell adding from setting. Stock of kind 1 goes from 2 to 3 while the
  // others go from 0 to 1, and use of kind 2 goes from 4 to 5; readiness of kind 2 goes from 0.25
  // to 1, so it is set.
  local.programmeStock[1] = 2;
  local.confirmed.programmesOnOrder[1] = 1;
  local.working.programmesOnOrder[1] = 1;
  local.programmeUsed[2] = 4;
  local.programmeReadiness[2] = 0.25f;
  Type(kUnlock);
  Type("cheat satellite");
  Type("cheat maxsat");
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(local.programmeStock[k], k == 1 ? 3 : 1) << "launched";
    // Orders are held in a confirmed and a working copy, and both must move by the same one.
    EXPECT_EQ(local.confirmed.programmesOnOrder[k], k == 1 ? 2 : 1) << "ordered, confirmed";
    EXPECT_EQ(local.working.programmesOnOrder[k], k == 1 ? 2 : 1) << "ordered, working";
    EXPECT_EQ(local.programmeDaysLeft[k], 1.0f);
    EXPECT_EQ(local.programmeUsed[k], k == 2 ? 5 : 1) << "in service";
    EXPECT_EQ(local.programmeReadiness[k], 1.0f);
  }

  Type("cheat noaiinit");
  for (int slot = 1; slot <= h.world.HighestSlot(); ++slot)
    if (const CRegion* region = h.world.PlayerRegion(slot)) {
      // Looks at the first three bytes of the stored value one by one. Their OR is 0 only if all
      // three are 0; bytes 0, 4, 0 would give 4.
      const auto* controls = reinterpret_cast<const uint8_t*>(&region->confirmed.policyRows[0].value);
      EXPECT_EQ(controls[0] | controls[1] | controls[2], 0) << "slot " << slot;
    }

  Type("cheat instantwin");
  EXPECT_EQ(h.world.gameState.outcome, 1u);
  EXPECT_TRUE(h.world.gameState.winners.Has(h.world.gameState.localSlot));
  // Comparing the whole list also proves that the event was posted once and not repeated.
  EXPECT_EQ(port.CallsOf("PostGameEvent"), std::vector<std::string>{"PostGameEvent(99)"});
}

TEST_F(ConsoleCommands, OtherLinesLockedCheatsAndEveryLineOfANetworkGameDoNothing) {
  // Each differs from a known line by case, by a space too many, or by being cut short or a letter
  // too long, so a match must be exact over the whole line.
  const std::vector<std::string> near = {
      "LOG ON", "log on ", " log off", "cheat  quorlix", "cheat quorlix ", "Cheat endday",
      "hrlck",  "cheat",   "",         "cheat brantumee"};
  const std::vector<std::string> known = {kUnlock,
                                          "log on",
                                          "log off",
                                          "cheat onedaybuild",
                                          "cheat allunit",
                                          "cheat breakground",
                                          "cheat moreoffers",
                                          "cheat eventnow",
                                          "cheat instantwin",
                                          "cheat satellite",
                                          "cheat quorlix",
                                          "cheat endday",
                                          "cheat nomove",
                                          "cheat maxsat",
                                          "cheat fullmapshow",
                                          "cheat shelovesmenot",
                                          "cheat shelovesme",
                                          "cheat finalexam",
                                          "cheat noaiinit",
                                          "cheat e=mc2",
                                          "cheat brantu",
                                          "cheat brantume"};
  const uint64_t before = Everything();
  for (const std::string& line : near) Type(line);
  EXPECT_EQ(Everything(), before) << "near misses";
  // Starts at 3 because the unlock and the two log lines come first in the list and work without
  // the unlock.
  for (size_t i = 3; i < known.size(); ++i) Type(known[i]);
  EXPECT_EQ(Everything(), before) << "cheats before the unlock";
  // The war lines post a command instead of changing the world, so the digest alone would miss
  // them.
  EXPECT_TRUE(h.sink.TakeCommands().empty());

  h.world.Net().multiplayer = true;
  for (const std::string& line : known) Type(line);
  EXPECT_FALSE(Unlocked());
  // The unlock line is refused in a network game, so the bit is set directly. The snapshot must
  // follow it, because the option flags are part of what is compared.
  h.world.sessionSettings.optionFlags |= session_options::kCheatsAllowed;  // unlocked before the session
  const uint64_t unlocked = Everything();
  for (const std::string& line : known) Type(line);
  EXPECT_EQ(Everything(), unlocked) << "a network game";
  EXPECT_TRUE(h.sink.TakeCommands().empty());
  EXPECT_TRUE(port.CallsOf("PostGameEvent").empty());
  h.world.Net().multiplayer = false;
}

TEST_F(ConsoleCommands, TheWarLinesDeclareOneWarBetweenRegionsNotYetAtWar) {
  Type(kUnlock);
  const int local = h.world.gameState.localSlot;
  Type("cheat brantume");
  std::vector<CGameCommand> posted = h.sink.TakeCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rec.code, command_code::kDeclareWar);
  // The command's region declares the war and arg1 is its target, so this line makes another
  // region attack the player.
  EXPECT_EQ(posted[0].rec.arg1, local);
  EXPECT_NE(static_cast<int>(posted[0].rec.region), local);
  EXPECT_GE(posted[0].rec.region, 1) << "never the neutral placeholder of slot 0";

  Type("cheat brantu");
  posted = h.sink.TakeCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rec.code, command_code::kDeclareWar);
  // Here both sides are picked from the regions, so they must differ and neither may be slot 0.
  EXPECT_NE(static_cast<int>(posted[0].rec.region), posted[0].rec.arg1);
  EXPECT_GE(posted[0].rec.region, 1);
  EXPECT_GE(posted[0].rec.arg1, 1);

  // Every other region already at war with the player: no one is left to declare.
  for (int slot = 0; slot <= h.world.HighestSlot(); ++slot) Local().confirmed.warSet.Add(slot);
  // Only the player's own confirmed set was filled, so that side of the relation is enough to rule
  // a region out.
  Type("cheat brantume");
  EXPECT_TRUE(h.sink.TakeCommands().empty());

  // A single slot pairs only with itself.
  h.world.gameState.highestSlot = 1;
  Type("cheat brantu");
  EXPECT_TRUE(h.sink.TakeCommands().empty());
}

TEST_F(ConsoleCommands, TheFullMapSwitchHidesTheGameScreensHolder) {
  Cobbox holder;
  h.gui.gameScreenParent = &holder;
  Type(kUnlock);
  const bool was = IsOn(Options(), player_option::kFullMapShow);
  Type("cheat fullmapshow");
  EXPECT_NE(IsOn(Options(), player_option::kFullMapShow), was);
  // The hidden bit follows the option's new value and is not flipped by itself: from off, the
  // holder is hidden after the first line and shown after the second.
  EXPECT_EQ((holder.state & object_state::kHidden) != 0, !was);
  Type("cheat fullmapshow");
  EXPECT_EQ(IsOn(Options(), player_option::kFullMapShow), was);
  EXPECT_EQ((holder.state & object_state::kHidden) != 0, was);
  // The holder is a local object and the interface keeps only its address, so the pointer is
  // cleared before the holder goes.
  h.gui.gameScreenParent = nullptr;
}

TEST_F(ConsoleCommands, TheConsoleLineRunsWhatIsTypedAndIsEmptiedWhateverItDid) {
  Cobjects& line = Place({.action = 1116, .type = gui_type::kEdit, .textLength = 40});
  // A cheat still locked, an accepted line and an unknown one, in that order: the box must be
  // emptied in each case.
  for (const char* typed : {"cheat quorlix", kUnlock, "no such command"}) {
    SCOPED_TRACE(typed);
    line.SetText(typed, false);
    // Takes any refresh already pending, so the one found after the run was asked for by the
    // action.
    h.TakeRefresh();
    Run(line);
    EXPECT_EQ(dynamic_cast<Cobstring&>(line).GetText(), "");
    EXPECT_TRUE(h.TakeRefresh());
  }
  // Shows that the text reached the command before the box was emptied.
  EXPECT_TRUE(Unlocked());
}

}  // namespace console_commands_test
