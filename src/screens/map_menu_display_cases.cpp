// 19: the menu is the screen's open parameter; its rows show the screen the list's own text names
// ("obUdefxp") unless an entry names its own.
#include "screens/map_menu_display_cases.h"

#include <string>

#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"

namespace {

void MapMenuList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CHap& screen = call.context.owner;
  CHap* rowTemplate = list->UserText().empty() ? nullptr : FindHap(screen.List(), list->UserText());
  call.context.ui.FillMapMenuList(*list, rowTemplate, screen.openParam.NumberOr(0));
}

constexpr CaseEntry kCases[] = {{19, MapMenuList}};

}  // namespace

std::span<const CaseEntry> MapMenuDisplayCases() { return kCases; }
