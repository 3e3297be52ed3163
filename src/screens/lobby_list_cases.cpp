#include "screens/lobby_list_cases.h"

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "net/lobby_lists.h"
#include "net/net_stage.h"
#include "platform/tick_count.h"
#include "screens/game_interface.h"

namespace {

// A reader scrolled this near the end follows the new lines; one scrolled back keeps his place.
constexpr float kFollowsNewLines = 0.995f;

bool CanScroll(Coblistbox& list) { return list.StackRows(false) > list.rect[3] - list.rect[1]; }

void HostList(DisplayCall& call) { call.context.ui.Net().UpdateHostList(call.views.list, nullptr); }

// The whole log: the lobby's chat shows every line kept, not only the recent ones. The list ends at
// the newest line unless the reader had scrolled back; a list whose lines all fitted was read to
// its end.
void ChatLog(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  const bool scrolledBack =
      CanScroll(*list) && list->scrollBar != nullptr && list->scrollBar->GetFloatValue() < kFollowsNewLines;
  list->SaveSelection();
  list->Clear(true);
  FormatChatLines(call.context.ui.Net(), list, false, list->rowTemplate, call.context.ui.Gui().frameTick);
  if (scrolledBack) list->RestoreSelection(false);
}

// The game's chat over the map: only the lines made within the message display time, the newest
// at the bottom. Lines are stamped with the tick count when they come, so their age is taken from
// the tick count now: a line that came since the frame began (a chat notice refreshes the screen at
// once) would look made in the future by the frame's tick. The frame shows the screen again when the
// oldest of them leaves.
void RecentChatLines(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  const uint32_t now = platform::GetTickCount();
  list->Clear(true);
  FormatChatLines(call.context.ui.Net(), list, true, nullptr, now);
  call.context.ui.Gui().chatLinesLeave = NextRecentChatLineLeaves(call.context.ui.Net(), now);
}

void PlayerList(DisplayCall& call) { FillNetPlayerList(call.context.ui.Net(), call.views.list); }

constexpr CaseEntry kLobbyListCases[] = {
    {828, RecentChatLines},
    {1501, HostList},
    {1516, ChatLog},
    {1519, PlayerList},
};

}  // namespace

std::span<const CaseEntry> LobbyListCases() { return kLobbyListCases; }
