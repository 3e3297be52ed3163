#include <gtest/gtest.h>

#include <memory>

#include "platform/app_settings.h"
#include "app/command_line.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace command_line_test {

// The GUI manager and the network object own threads and cannot be copied: a parse result shares
// the ones it parsed into.
struct Parsed {
  CApp app;
  std::shared_ptr<CGuiManager> gui = std::make_shared<CGuiManager>();
  std::shared_ptr<CNetStage> net = std::make_shared<CNetStage>();
};

Parsed Parse(const char* text, Parsed start = {}) {
  ParseCommandLine(text, start.app, *start.gui, *start.net);
  return start;
}

TEST(CommandLine, NetworkSwitchesTakeTheirArguments) {
  struct Case {
    const char* text;
    int role;
    const char* session;
    const char* lastHost;
    const char* player;
    uint32_t port;
  } cases[] = {
      {"-host Battle", 1, "Battle", "255.255.255.255", "PLAYER", 0},
      {"-client 10.0.0.7", 2, "New Game", "10.0.0.7", "PLAYER", 0},
      {"-player Ann -port 6073", 0, "New Game", "255.255.255.255", "Ann", 6073},
      {"-port 6073,-player;Ann", 0, "New Game", "255.255.255.255", "Ann", 6073},  // separators
      {"-player Bob -host Field", 1, "Field", "255.255.255.255", "Bob", 0},       // order does not matter
      {"-host", 1, "", "255.255.255.255", "PLAYER", 0},                          // absent name clears it
      {"-client", 2, "New Game", "255.255.255.255", "PLAYER", 0},                 // keeps the stored host
      {"-player", 0, "New Game", "255.255.255.255", "", 0},
      {"-host -player Cy", 1, "", "255.255.255.255", "Cy", 0},  // a switch is not an argument
      {"-player ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, "New Game", "255.255.255.255", "ABCDEFGHIJKLMNO", 0},
  };
  for (const Case& c : cases) {
    Parsed start;
    start.net->sessionName = "New Game";
    start.net->lastHostAddress = "255.255.255.255";
    start.net->playerName = "PLAYER";
    Parsed p = Parse(c.text, start);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(p.gui->networkRole, c.role);
    EXPECT_EQ(p.net->sessionName, c.session);
    EXPECT_EQ(p.net->lastHostAddress, c.lastHost);
    EXPECT_EQ(p.net->playerName, c.player);
    EXPECT_EQ(p.net->port, c.port);
  }
}

TEST(CommandLine, ClientAddressAlsoBecomesTheConnectAddress) {
  Parsed p = Parse("-client host.example");
  EXPECT_EQ(p.net->connectAddress, "host.example");
  EXPECT_EQ(p.net->lastHostAddress, "host.example");
}

TEST(CommandLine, FlagsAndDisplayMode) {
  Parsed p = Parse("-mapedit -tcheck -logon -maxplayers 8 -pw secret");
  EXPECT_EQ(p.gui->mapEditorFlag, 1);
  EXPECT_EQ(p.gui->translationCheckFlag, 1);
  EXPECT_EQ(p.gui->loggingFlag, 1);
  EXPECT_EQ(p.gui->networkRole, 0);

  Parsed windowed = Parse("-window");
  EXPECT_TRUE(windowed.app.Flag(settings_bits::kUseWindowed));
  EXPECT_EQ(windowed.app.displayWidth, 1024);
  EXPECT_EQ(windowed.app.displayHeight, 768);

  // "-window" is applied before "-fullscreen", wherever they stand: full screen at the desktop size.
  for (const char* text : {"-window -fullscreen", "-fullscreen -window"}) {
    Parsed both = Parse(text);
    SCOPED_TRACE(text);
    EXPECT_FALSE(both.app.Flag(settings_bits::kUseWindowed));
    EXPECT_EQ(both.app.displayWidth, 0);
    EXPECT_EQ(both.app.displayHeight, 0);
  }
}

TEST(CommandLine, UnknownEmptyAndBlankLinesChangeNothing) {
  for (const char* text : {"", "   ", " ,;, ", "-bogus 12 -another", "window"}) {
    Parsed start;
    start.app.displayWidth = 800;
    start.net->playerName = "Dee";
    Parsed p = Parse(text, start);
    SCOPED_TRACE(text);
    EXPECT_EQ(p.app.displayWidth, 800);
    EXPECT_EQ(p.app.settingsFlags, 0u);
    EXPECT_EQ(p.net->playerName, "Dee");
    EXPECT_EQ(p.gui->networkRole, 0);
    EXPECT_EQ(p.gui->mapEditorFlag, 0);
  }
}

TEST(CommandLine, FlagsNotGivenKeepTheirValues) {
  Parsed start;
  start.gui->mapEditorFlag = 1;
  start.app.SetFlag(settings_bits::kUseWindowed, true);
  Parsed p = Parse("-logon", start);
  EXPECT_EQ(p.gui->mapEditorFlag, 1);
  EXPECT_TRUE(p.app.Flag(settings_bits::kUseWindowed));
}

// The shell hands over "New Game" as one argument; it must stay one field of the command line.
TEST(CommandLine, ArgumentsWithSeparatorsStayWholeFields) {
  Parsed p = Parse(CommandLineText({"-player", "Ann", "-host", "New Game, 2", "-client", "http://host/x;y"}).c_str());
  EXPECT_EQ(p.net->sessionName, "New Game, 2");
  EXPECT_EQ(p.net->playerName, "Ann");
  EXPECT_EQ(p.net->lastHostAddress, "http://host/x;y");

  // A switch that carries its value after "=" is left alone; an empty argument is no argument.
  p = Parse(CommandLineText({"-port=6073", "-host", "", "-window"}).c_str());
  EXPECT_EQ(p.net->port, 6073u);
  EXPECT_EQ(p.net->sessionName, "");
  EXPECT_TRUE(p.app.Flag(settings_bits::kUseWindowed));
  EXPECT_EQ(CommandLineText({"-mapedit", "-logon"}), "-mapedit -logon");
}

// An argument is text: a line break followed by a directive neither loads a file nor hides the
// switches after it.
TEST(CommandLine, ADirectiveInsideAnArgumentIsAPlainValue) {
  TempFolder folder;
  folder.Write("INI/Evil.csv", "//\r\n#include Evil.csv\r\n");  // read, it would leave a trace
  ScopedCurrentFolder current(folder.path());

  testing::internal::CaptureStderr();
  Parsed p = Parse(CommandLineText({"-player", "Bob\r\n#include Evil.csv", "-window"}).c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(p.net->playerName, "Bob");
  EXPECT_TRUE(p.app.Flag(settings_bits::kUseWindowed));
}

}  // namespace command_line_test
