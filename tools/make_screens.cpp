// Builds the screens of the interface and writes them to "HAPS\\" with the screen file writer, one
// family of screens per file in tools/screen_families/: the main menu, the map editor, the game's frame,
// the notices, the lobbies on the road from the menu into a game, the game's popups and popup
// menus, the options, the departments, the unit bars over the map's stacks, the diplomacy popup, and the screen builder
// "BUILDERX". Laid out for the 1024 by 768 frame.
// Usage: make_screens [content root].
#include <deque>

#include "gui/screen_list.h"
#include "screen_families/department_parts.h"
#include "screen_families/screen_parts.h"
#include "support/builder_screen_layout.h"
#include "support/content_output.h"

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  ScreenList list;
  std::deque<ScreenBuilder> built;  // a deque: the builders stay where they were made
  for (ScreenFamily family :
       {MenuScreens, MapEditorScreens, GameScreens, NoticePopups, LobbyScreens, MultiplayerLobbyScreens, GamePopups,
        PopupMenus, OptionsScreens, DepartmentScreens, HudScreens, DiplomacyScreens, BuildBuilderScreen})
    family(list, built);
  for (ScreenBuilder& screen : built) {
    if (!screen.Save()) return 1;
  }
  return 0;
}
