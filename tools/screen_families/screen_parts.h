#pragma once
// What the screen tool's families of screens share: placing cells on the 1024 by 768 frame, the
// minimap host, the popup window, and one entry point per family. Each family adds its screens to
// the list and to `built`, whose builders the tool then saves.
#include <cstdint>
#include <deque>
#include <initializer_list>

#include "support/screen_builder.h"

namespace screen_parts {

// A cell of the given size with its top-left corner at (x, y).
constexpr layout::Cell At(int32_t x, int32_t y, int32_t width, int32_t height) { return {x, y, x + width, y + height}; }

// A cell of the given size centred on the frame.
constexpr layout::Cell Centred(int32_t width, int32_t height) {
  return At((layout::kScreenWidth - width) / 2, (layout::kScreenHeight - height) / 2, width, height);
}

inline constexpr layout::Cell kFullScreen{0, 0, layout::kScreenWidth, layout::kScreenHeight};
inline constexpr int32_t kButtonHeight = 32;

// The window's client area may be larger than the 1024 by 768 frame the screens are laid out on (a
// full screen, a window of another size or one the user resized). A screen that covers the client
// area fills its holder (display id 94) and keeps the parts laid out on the frame together in its
// middle: a box of the frame's size, centred (79), that passes clicks to its children. Returns that
// box, the parent of the screen's parts.
Cobbox& CentredFrame(ScreenBuilder& s, Cobjects& root);
// A box that passes clicks to its children, placed in its parent by a display id of
// gui/object_placement.h and its "obUdef" (a corner or an edge); at 1024 by 768 it stands at `rect`.
Cobbox& AnchorBox(ScreenBuilder& s, Cobjects& parent, const char* name, layout::Cell rect, int32_t placement,
                  int32_t where);

// The object that holds the minimap on a screen: display id 98 hangs the minimap into it, action id
// 98 tells the map view when it is drawn.
void MinimapHost(ScreenBuilder& s, Cobjects& parent, layout::Cell rect);

// A popup window: a gold-framed window with an icon, a title, a close box and its message (none
// when null). Returns the window's root.
Cobjects& PopupWindow(ScreenBuilder& s, int32_t icon, const char* title, const char* message);

// A button of a column: its name, words, action id, parameter and tooltip.
struct ButtonEntry {
  const char* name;
  const char* text;
  int32_t action;
  int32_t value;
  const char* toolTip;
};
// Buttons one under the other from (x, y), each `width` wide with `gap` pixels between them.
void ButtonColumn(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, int32_t width, int32_t gap,
                  std::initializer_list<ButtonEntry> entries);

// A lobby page: the menu's backdrop with the page's title across its top. Returns the centred frame
// (CentredFrame) that holds the page's parts.
Cobjects& LobbyPage(ScreenBuilder& s, const char* title);

// A panel with its heading (named `name` + "Head") along its top; its contents start 40 pixels
// down. Object names are found by their first 12 characters: keep `name` to 11 or fewer.
Cobbox& HeadedPanel(ScreenBuilder& s, Cobjects& parent, const char* name, layout::Cell rect, const char* heading);

// The screen whose rows the nation pick lists show: the name of the region a row stands for.
inline constexpr char kRegionRowScreen[] = "LOB_REGROW";

}  // namespace screen_parts

using ScreenFamily = void (*)(ScreenList& list, std::deque<ScreenBuilder>& built);

// The families, one file each.
void MenuScreens(ScreenList& list, std::deque<ScreenBuilder>& built);              // "FRAME"
void MapEditorScreens(ScreenList& list, std::deque<ScreenBuilder>& built);         // "TITLEBAR", "ME_MAIN"
void GameScreens(ScreenList& list, std::deque<ScreenBuilder>& built);              // "GAM_ROOT", "CHAT"
void NoticePopups(ScreenList& list, std::deque<ScreenBuilder>& built);             // "EMAIL", "POP_VIC", ...
void LobbyScreens(ScreenList& list, std::deque<ScreenBuilder>& built);             // "LOB", "LOB_SCN", "LOB_CAM"
void MultiplayerLobbyScreens(ScreenList& list, std::deque<ScreenBuilder>& built);  // "LOB_MUL1", "MULTIWAIT1"
void GamePopups(ScreenList& list, std::deque<ScreenBuilder>& built);               // "POP_QUIT", "POP_SAVE", ...
void PopupMenus(ScreenList& list, std::deque<ScreenBuilder>& built);               // "POPUPMENU", "POPUPMENUMAP", ...
void OptionsScreens(ScreenList& list, std::deque<ScreenBuilder>& built);           // "POP_SETTINGS"
void HudScreens(ScreenList& list, std::deque<ScreenBuilder>& built);               // "HUD_UNIT0" .. "HUD_UNIT30"
void DiplomacyScreens(ScreenList& list, std::deque<ScreenBuilder>& built);         // "POP_DIP", its sides and rows
