// Builds the screens that start-up and the popups open and writes them to "HAPS\\" with the screen
// file writer: the main menu "FRAME", the map editor's "ME_MAIN" and "TITLEBAR", the game's
// "GAM_ROOT" and "CHAT", the popups "EMAIL", "POP_CONQUER", "POP_ELECT", "POP_UNI" and "POP_VIC",
// the end screen "VICTORY", the tooltip screen "TOOLTIP" and the screen builder "BUILDERX". Laid
// out for the 1024 by 768 frame.
// Usage: make_screens [content root].
#include <deque>
#include <string>

#include "gui/screen_list.h"
#include "support/builder_screen_layout.h"
#include "support/content_output.h"
#include "support/interface_layout.h"
#include "support/screen_builder.h"

namespace {

using namespace layout;

// A cell of the given size with its top-left corner at (x, y).
constexpr Cell At(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, x + width, y + height}; }

// A cell of the given size centred on the frame.
constexpr Cell Centred(int32_t width, int32_t height) {
  return At((kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height);
}

constexpr Cell kFullScreen{0, 0, kScreenWidth, kScreenHeight};
constexpr int32_t kButtonHeight = 32;

// The object that holds the minimap on a screen: display id 98 hangs the minimap into it, action id
// 98 tells the map view when it is drawn.
void MinimapHost(ScreenBuilder& s, Cobjects& parent, layout::Cell rect) {
  Cobbox& host = s.Box(parent, "Minimap", rect, style::kPanel);
  host.data = 98;
  host.action = 98;
}

// ---- Main menu ----

void MainMenu(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "FRAME", kFullScreen, style::kBackdrop);
  Cobjects& root = s.root();
  s.Picture(root, "Emblem", At(448, 28, 128, 128), bitmap::kEmblem);
  s.Text(root, "Title", At(212, 164, 600, 36), style::kTitle, "VANTRELL KELVANE", kJustCentre);
  s.Text(root, "Subtitle", At(212, 202, 600, 20), style::kSmallText, "Grand strategy in real time", kJustCentre);

  Cobbox& menu = s.Box(root, "MenuPanel", At(362, 250, 300, 332), style::kPanel);
  s.Text(menu, "MenuHeading", At(0, 10, 300, 24), style::kHeading, "Main menu", kJustCentre);
  struct Entry {
    const char* name;
    const char* text;
    int32_t action;
    int32_t value;
    const char* toolTip;
  };
  const Entry entries[] = {
      {"SinglePlayer", "Single player", action::kScenarioLobby, 0, "Play a scenario against the computer"},
      {"Campaign", "Campaign", action::kCampaignLobby, 1, "Play the scenarios of a campaign in turn"},
      {"Multiplayer", "Multiplayer", action::kMultiplayer, 0, "Host or join a game over the network"},
      {"Tutorial", "Tutorial", action::kTutorial, 0, "Learn the game step by step"},
      {"Options", "Options", action::kOptions, 0, "Graphics, sound and game settings"},
      {"Quit", "Quit", action::kQuitByMode, 0, "Leave the game"},
  };
  int32_t y = 46;
  for (const Entry& entry : entries) {
    s.Button(menu, entry.name, At(30, y, 240, kButtonHeight), entry.text, entry.action, entry.value, entry.toolTip);
    y += kButtonHeight + 14;
  }

  Cobbox& tutorials = s.Box(root, "TutorialPanel", At(700, 250, 284, 332), style::kPanel);
  s.Text(tutorials, "TutorialHeading", At(0, 10, 284, 24), style::kHeading, "Tutorials", kJustCentre);
  s.List(tutorials, "TutorialList", At(12, 44, 260, 228), display::kTutorialList, action::kTutorial);
  s.Button(tutorials, "StartTutorial", At(42, 284, 200, kButtonHeight), "Start", action::kTutorial, 0,
           "Start the chosen tutorial");

  Cobbox& news = s.Box(root, "FlagPanel", At(40, 250, 284, 332), style::kPanel);
  s.Text(news, "FlagHeading", At(0, 10, 284, 24), style::kHeading, "Nations", kJustCentre);
  for (int32_t i = 0; i < cell::kFlagCount; ++i) {
    const std::string name = "Flag" + std::to_string(i);
    s.Picture(news, name.c_str(), At(26 + (i % 2) * 142, 50 + (i / 2) * 66, cell::kFlagWidth, cell::kFlagHeight),
              bitmap::kFirstFlag + i, style::kPicture, built_flags::kInert);
  }
  s.Text(root, "Version", At(700, 740, 300, 16), style::kSmallText, "Version 0.1", kJustRight);
  s.Button(root, "Help", At(24, 728, 120, 28), "Help", action::kHelpLink, 5, "Ask the players' forum");
}

// ---- Map editor ----

void MapEditor(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& bar = built.emplace_back(list, "TITLEBAR", At(0, 0, kScreenWidth, 28), style::kTitleBar);
  Cobjects& strip = bar.root();
  bar.Text(strip, "Caption", At(10, 5, 400, 18), style::kText, "Vantrell Kelvane");
  bar.Text(strip, "FrameRate", At(620, 7, 300, 16), style::kSmallText, "", kJustRight);
  bar.Button(strip, "Menu", At(930, 2, 64, 24), "Menu", action::kQuitPopup, 0, "The game menu");
  bar.Picture(strip, "Close", At(1002, 6, 16, 16), bitmap::kClose, style::kIconButton, built_flags::kPictureButton)
      .action = action::kQuitByMode;

  ScreenBuilder& s = built.emplace_back(list, "ME_MAIN", At(824, 28, 200, 740), style::kPanel);
  Cobjects& panel = s.root();
  s.Text(panel, "Heading", At(0, 10, 200, 24), style::kHeading, "Map editor", kJustCentre);
  s.Text(panel, "UnitsCaption", At(12, 44, 176, 16), style::kSmallText, "Units to place");
  s.List(panel, "UnitTypes", At(12, 62, 176, 300), 0, 0);
  s.Picture(panel, "FloodFill", At(12, 378, 16, 16), bitmap::kCheck, style::kIconButton, 0x1 | 0x40).action =
      action::kFloodFill;
  s.Text(panel, "FloodFillCaption", At(34, 378, 150, 16), style::kText, "Flood fill");
  struct Entry {
    const char* name;
    const char* text;
    int32_t action;
    const char* toolTip;
  };
  const Entry entries[] = {
      {"ClearHex", "Clear hex", action::kClearHex, "Take everything off the selected hex"},
      {"SaveMap", "Save map", action::kSaveMap, "Write the map and its units"},
      {"Leave", "Leave editor", action::kQuitEditor, "Leave the editor, keeping a backup"},
  };
  int32_t y = 420;
  for (const Entry& entry : entries) {
    s.Button(panel, entry.name, At(20, y, 160, kButtonHeight), entry.text, entry.action, 0, entry.toolTip);
    y += kButtonHeight + 12;
  }
  s.Picture(panel, "Busy", At(92, 700, 16, 16), bitmap::kSpinner, style::kPicture, 0x800000 | built_flags::kInert);
  MinimapHost(s, panel, At(12, 560, 176, 120));
}

// ---- Game ----

void GameScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  // The map shows through: the root only holds the strips and passes clicks on.
  ScreenBuilder& s = built.emplace_back(list, "GAM_ROOT", kFullScreen, style::kNone, 0x10000);
  Cobjects& root = s.root();
  Cobbox& top = s.Box(root, "TopBar", At(0, 0, kScreenWidth, 32), style::kTitleBar);
  s.Button(top, "Menu", At(6, 3, 90, 26), "Menu", action::kQuitPopup, 0, "Pause and open the game menu");
  s.Button(top, "Options", At(102, 3, 90, 26), "Options", action::kOptions, 0, "Game settings");
  s.Button(top, "Chat", At(198, 3, 90, 26), "Chat", action::kChatPopup, 0, "Talk to the other players");
  s.Text(top, "Date", At(362, 8, 300, 16), style::kText, "1 January 2030", kJustCentre);
  s.Picture(top, "Mail", At(980, 0, 32, 32), bitmap::kMail, style::kIconButton, built_flags::kPictureButton).action =
      action::kMail;
  MinimapHost(s, root, At(kScreenWidth - 220, 556, 212, 148));
  Cobbox& bottom = s.Box(root, "Departments", At(0, 712, kScreenWidth, 56), style::kPanel);
  const char* departments[] = {"Land", "Research", "Trade", "State", "Operations", "Defence"};
  int32_t x = 12;
  for (int32_t i = 0; i < 6; ++i) {
    s.Button(bottom, departments[i], At(x, 12, 150, kButtonHeight), departments[i], action::kDepartment, i + 1,
             "Open the department");
    x += 168;
  }

  ScreenBuilder& c = built.emplace_back(list, "CHAT", At(8, 496, 420, 208), style::kPanel);
  Cobjects& chat = c.root();
  c.Picture(chat, "Icon", At(8, 6, 32, 32), bitmap::kChat, style::kPicture, built_flags::kInert);
  c.Text(chat, "Heading", At(46, 12, 200, 20), style::kHeading, "Chat");
  c.Words(chat, "Lines", At(8, 44, 404, 118), style::kChatText, 0);
  c.Edit(chat, "Entry", At(8, 170, 314, 28), 120, action::kChatSend);
  c.Button(chat, "Send", At(330, 170, 82, 28), "Send", action::kChatSend, 0, "Send the line to every player");
}

// ---- Popups ----

// A popup window: a gold-framed window with an icon, a title, a close box and its message.
Cobjects& PopupWindow(ScreenBuilder& s, int32_t icon, const char* title, const char* message) {
  Cobjects& root = s.root();
  const int32_t width = root.rect[2] - root.rect[0];
  s.Picture(root, "Icon", At(12, 12, 32, 32), icon, style::kPicture, built_flags::kInert);
  s.Text(root, "Title", At(52, 16, width - 90, 24), style::kHeading, title);
  s.Picture(root, "Close", At(width - 26, 10, 16, 16), bitmap::kClose, style::kIconButton, built_flags::kPictureButton)
      .action = action::kClosePopups;
  s.Box(root, "Rule", At(12, 52, width - 24, 2), style::kTitleBar, built_flags::kInert);
  if (message != nullptr) s.Text(root, "Message", At(16, 66, width - 32, 20), style::kText, message);
  return root;
}

void Popups(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& mail = built.emplace_back(list, "EMAIL", Centred(440, 380), style::kWindow);
  Cobjects& m = PopupWindow(mail, bitmap::kMail, "Messages", nullptr);
  mail.List(m, "Inbox", At(16, 66, 408, 120), 0, 0);
  mail.Words(m, "Body", At(16, 196, 408, 120), style::kWords, 0);
  mail.Button(m, "Reply", At(104, 330, 110, kButtonHeight), "Reply", action::kMail, 1, "Answer this message");
  mail.Button(m, "CloseMail", At(226, 330, 110, kButtonHeight), "Close", action::kClosePopups);

  struct Notice {
    const char* name;
    int32_t icon;
    const char* title;
    const char* message;
    bool canLeave;
  };
  const Notice notices[] = {
      {"POP_CONQUER", bitmap::kFirstFlag, "Conquest", "A region has fallen to your forces.", false},
      {"POP_ELECT", bitmap::kBallot, "Election", "The people have chosen a new government.", false},
      {"POP_UNI", bitmap::kGlobe, "World council", "The world council has given its verdict.", true},
      {"POP_VIC", bitmap::kCrown, "The war is decided", "The game has been decided.", true},
  };
  for (const Notice& notice : notices) {
    ScreenBuilder& s = built.emplace_back(list, notice.name, Centred(380, 170), style::kWindow);
    Cobjects& root = PopupWindow(s, notice.icon, notice.title, notice.message);
    if (notice.canLeave) {
      s.Button(root, "Continue", At(40, 118, 140, kButtonHeight), "Continue", action::kCloseScreen);
      s.Button(root, "LeaveGame", At(200, 118, 140, kButtonHeight), "Leave game", action::kLeaveGame, 0,
               "Return to the main menu");
    } else {
      s.Button(root, "Continue", At(120, 118, 140, kButtonHeight), "Continue", action::kCloseScreen);
    }
  }

  ScreenBuilder& v = built.emplace_back(list, "VICTORY", kFullScreen, style::kBackdrop);
  Cobjects& root = v.root();
  v.Picture(root, "Logo", At(256, 8, 512, 64), bitmap::kTitleLogo);
  v.Picture(root, "Banner", At(256, 80, 512, 96), bitmap::kVictoryBanner);
  v.Picture(root, "Emblem", At(448, 196, 128, 128), bitmap::kEmblem);
  v.Text(root, "Title", At(212, 340, 600, 36), style::kTitle, "The game is over", kJustCentre);
  Cobbox& scores = v.Box(root, "ScorePanel", At(262, 392, 500, 240), style::kPanel);
  v.Text(scores, "ScoreHeading", At(0, 10, 500, 24), style::kHeading, "Final standing", kJustCentre);
  v.List(scores, "Scores", At(16, 44, 468, 180), 0, 0);
  v.Button(root, "MainMenu", At(422, 660, 180, kButtonHeight), "Main menu", action::kBackToFrame, 0,
           "Back to the main menu");

  // The tooltip: a box sized to its words when shown; its root's display id marks it as the tooltip.
  ScreenBuilder& t = built.emplace_back(list, "TOOLTIP", At(0, 0, 240, 22), style::kToolTip, built_flags::kInert);
  t.root().data = display::kToolTipRoot;
  t.Text(t.root(), "Tip", At(6, 3, 228, 16), style::kToolTipText, "");
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  ScreenList list;
  std::deque<ScreenBuilder> built;  // a deque: the builders stay where they were made
  MainMenu(list, built);
  MapEditor(list, built);
  GameScreens(list, built);
  Popups(list, built);
  BuildBuilderScreen(list, built);
  for (ScreenBuilder& screen : built) {
    if (!screen.Save()) return 1;
  }
  return 0;
}
