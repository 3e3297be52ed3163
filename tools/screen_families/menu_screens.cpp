// The main menu "FRAME": the title, the menu of game kinds, the tutorials and the nations.
#include <string>

#include "gui/object_placement.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

void MenuScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "FRAME", kFullScreen, style::kBackdrop);
  // The menu stays together in the middle of the window; Help and the version keep to its corners.
  Cobjects& corners = s.root();
  Cobjects& root = CentredFrame(s, corners);
  s.Picture(root, "Emblem", At(448, 28, 128, 128), bitmap::kEmblem);
  s.Text(root, "Title", At(212, 164, 600, 36), style::kTitle, "VANTRELL KELVANE", kJustCentre);
  s.Text(root, "Subtitle", At(212, 202, 600, 20), style::kSmallText, "Grand strategy in real time", kJustCentre);

  Cobbox& menu = s.Box(root, "MenuPanel", At(362, 250, 300, 378), style::kPanel);
  s.Text(menu, "MenuHeading", At(0, 10, 300, 24), style::kHeading, "Main menu", kJustCentre);
  ButtonColumn(s, menu, 30, 46, 240, 14,
               {{"SinglePlayer", "Single player", action::kScenarioLobby, 0, "Play a scenario against the computer"},
                {"Campaign", "Campaign", action::kCampaignLobby, 1, "Play the scenarios of a campaign in turn"},
                {"Multiplayer", "Multiplayer", action::kMultiplayer, 0, "Host or join a game over the network"},
                {"Tutorial", "Tutorial", action::kTutorial, 1, "Learn the game step by step"},
                {"Options", "Options", action::kOptions, 0, "Graphics, sound and game settings"},
                {"MapEditor", "Map editor", action::kOpenMapEditor, 0, "Make and change maps"},
                {"Quit", "Quit", action::kQuitByMode, 0, "Leave the game"}});
  // The chapter picked in the tutorial list, else (the value) the first.
  menu.FindByName("Tutorial", 1)->udefxc[binding::kSlotByte] = binding::kTutorialSlot;

  // A tutorial picked in the list waits in its binding slot for Start (or the menu's Tutorial).
  Cobbox& tutorials = s.Box(root, "TutorialPanel", At(700, 250, 284, 332), style::kPanel);
  s.Text(tutorials, "TutorialHeading", At(0, 10, 284, 24), style::kHeading, "Tutorials", kJustCentre);
  s.List(tutorials, "TutorialList", At(12, 44, 260, 228), display::kTutorialList, action::kTutorialPick)
      .udefxc[binding::kSlotByte] = binding::kTutorialSlot;
  s.Button(tutorials, "StartTutorial", At(42, 284, 200, kButtonHeight), "Start", action::kTutorial, 0,
           "Start the chosen tutorial")
      .udefxc[binding::kSlotByte] = binding::kTutorialSlot;

  Cobbox& news = s.Box(root, "FlagPanel", At(40, 250, 284, 332), style::kPanel);
  s.Text(news, "FlagHeading", At(0, 10, 284, 24), style::kHeading, "Nations", kJustCentre);
  for (int32_t i = 0; i < cell::kFlagCount; ++i) {
    const std::string name = "Flag" + std::to_string(i);
    s.Picture(news, name.c_str(), At(26 + (i % 2) * 142, 50 + (i / 2) * 66, cell::kFlagWidth, cell::kFlagHeight),
              bitmap::kFirstFlag + i, style::kPicture, built_flags::kInert);
  }
  Cobbox& version = AnchorBox(s, corners, "VersionAt", At(700, 740, 324, 28), placement_id::kCorner, 3);
  s.Text(version, "Version", At(0, 0, 300, 16), style::kSmallText, "Version 0.1", kJustRight);
  Cobbox& help = AnchorBox(s, corners, "HelpAt", At(0, 700, 168, 68), placement_id::kCorner, 2);
  s.Button(help, "Help", At(24, 28, 120, 28), "Help", action::kHelpLink, 5, "Ask the players' forum");
}
