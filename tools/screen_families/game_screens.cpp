// The game's frame "GAM_ROOT" over the map and the chat lines "CHAT".
#include <string>

#include "gui/object_placement.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

// The edges of display id 63 ("obUdef"): the middle of the top or of the bottom edge.
constexpr int32_t kTopEdge = 1;
constexpr int32_t kBottomEdge = 2;

}  // namespace

void GameScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  // The map shows through: the root only holds the strips and passes clicks on.
  // It fills the window: the top bar stays at the top and the departments at the bottom, each in the
  // middle, and the minimap in the bottom right corner; the map shows everywhere else.
  ScreenBuilder& s = built.emplace_back(list, "GAM_ROOT", kFullScreen, style::kNone, 0x10000);
  Cobjects& root = s.root();
  root.data = placement_id::kFill;
  Cobbox& top = s.Box(root, "TopBar", At(0, 0, kScreenWidth, 32), style::kTitleBar);
  top.data = placement_id::kEdgeMiddle;
  top.udef = kTopEdge;
  s.Button(top, "Menu", At(6, 3, 90, 26), "Menu", action::kQuitPopup, 0, "Pause and open the game menu");
  s.Button(top, "Options", At(102, 3, 90, 26), "Options", action::kOptions, 0, "Game settings");
  s.Button(top, "Chat", At(198, 3, 90, 26), "Chat", action::kChatPopup, 0, "Talk to the other players");
  // The speed: pause or resume, one level slower, the six levels with the current one lit, one
  // level faster. A level clicked runs the game at it: the group's value is the level less one.
  Cobstring& pause = s.Button(top, "Pause", At(300, 3, 64, 26), "Pause", action::kPauseOrResume, 0,
                              "Pause the game, or let it run on");
  pause.data = display::kPaused;
  s.Button(top, "Slower", At(370, 3, 26, 26), "-", action::kSlower, 0, "Slower");
  Cobbox& speeds = s.Group(top, "Speed", At(400, 3, 6 * 64, 26), display::kSpeedLevel, action::kSpeedLevel);
  const char* speedNames[] = {"Slowest", "Slow", "Normal", "Fast", "Faster", "Fastest"};
  for (int32_t level = 0; level < 6; ++level) {
    const std::string name = "Speed" + std::to_string(level + 1);
    s.RadioEntry(speeds, name.c_str(), At(level * 64, 0, 62, 26), speedNames[level], level, display::kSpeedName);
  }
  s.Button(top, "Faster", At(788, 3, 26, 26), "+", action::kFaster, 0, "Faster");
  s.Text(top, "Date", At(820, 8, 154, 16), style::kText, "", kJustCentre).data = display::kGameDate;
  s.Picture(top, "Mail", At(980, 0, 32, 32), bitmap::kMail, style::kIconButton, built_flags::kPictureButton).action =
      action::kMail;
  Cobbox& minimap = AnchorBox(s, root, "MinimapAt", At(kScreenWidth - 220, 556, 220, 212), placement_id::kCorner, 3);
  MinimapHost(s, minimap, At(0, 0, 212, 148));
  // The orders and the reserve, above the minimap: a box down to the corner, which passes clicks
  // below the buttons on to the minimap.
  Cobbox& armyAt = AnchorBox(s, root, "ArmyAt", At(kScreenWidth - 220, 518, 220, 250), placement_id::kCorner, 3);
  s.Button(armyAt, "Orders", At(0, 0, 104, 30), "Orders", action::kOpenPopupByText, 0,
           "The orders the selected units can take")
      .SetUserText("POP_ORDERS");
  s.Button(armyAt, "Reserve", At(110, 0, 104, 30), "Reserve", action::kOpenPopupByText, 0,
           "The units waiting to be deployed")
      .SetUserText("POP_RESERVE");
  // Whom a network game waits for, and who left it: shown only while there is something to say.
  Cobbox& networkLine = AnchorBox(s, root, "NetworkLineAt", At(262, 36, 500, 22), placement_id::kEdgeMiddle, kTopEdge);
  s.Text(networkLine, "NetworkLine", At(0, 0, 500, 22), style::kToolTip, "", kJustCentre).data = display::kNetworkLine;
  // Alerts open inside this box, over the map below the top bar.
  Cobbox& alerts = s.Box(root, "ALERTBOX", At(312, 40, 400, 120), style::kNone, 0x10000);
  alerts.data = placement_id::kEdgeMiddle;
  alerts.udef = kTopEdge;
  Cobbox& bottom = s.Box(root, "Departments", At(0, 712, kScreenWidth, 56), style::kPanel);
  bottom.data = placement_id::kEdgeMiddle;
  bottom.udef = kBottomEdge;
  // The department tabs: the group's value is the department picked, and the entries carry its action
  // too, so that the tutorial can point at one; the department's screen hangs in "DEPTHOST".
  Cobbox& tabs = s.Group(bottom, "MAINDEPT", At(0, 0, kScreenWidth, 56), 0, action::kDepartment);
  const struct {
    const char* name;
    int32_t department;
  } departments[] = {{"Land", 0}, {"Research", 2}, {"Trade", 3}, {"State", 4}, {"Operations", 5}, {"Defence", 6}};
  int32_t x = 12;
  for (const auto& [name, department] : departments) {
    Cobstring& tab = s.RadioEntry(tabs, name, At(x, 12, 150, kButtonHeight), name, department, 0);
    tab.action = action::kDepartment;
    // Pulsed: a click on the tab of the department showing tells the group again, which closes it.
    tab.flags |= object_flags::kOffOnRelease;
    x += 168;
  }
  AnchorBox(s, root, "DEPTHOST", At(0, 36, 360, 670), placement_id::kCorner, 0);
  // The tutorial's frame round what its current step points at: hidden until the tutorial places it,
  // above the rest and never in the way of the click it frames.
  s.Box(root, "TutorialFrame", At(0, 0, 40, 40), style::kHighlight, built_flags::kInert).state |= object_state::kHidden;

  // The chat over the map, above the departments: the lines of the last moments (received, sent
  // and the game's notices), on no panel, and the pointer passes through to the map. The whole log
  // and the line to send are the chat popup's.
  constexpr int32_t kChatRows = 6, kChatRowHeight = 16;
  ScreenBuilder& c =
      built.emplace_back(list, "CHAT", At(8, 700 - kChatRows * kChatRowHeight, 600, kChatRows * kChatRowHeight),
                         style::kNone, 0x10000 | built_flags::kInert);
  Coblistbox& lines = c.List(c.root(), "Lines", At(0, 0, 600, kChatRows * kChatRowHeight), display::kChatLines, 0);
  lines.style = style::kNone;
  lines.defaultStyle = style::kChatText;
  lines.flags |= built_flags::kInert;
}
