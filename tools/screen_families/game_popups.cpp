// The popups of a running game: the game menu "POP_QUIT" that the Menu button drops down, the save
// popup "POP_SAVE", the chat "POP_CHAT", the tip of the day "POP_TIP", the alert "ALERT" (it opens
// inside the game frame's "ALERTBOX"), the battle-zone and theatre popups "POP_BZ" and "POP_TH",
// the standings "POP_SCO", the hot-key groups "POP_HOTKEY", the tutorial's step "POP_TUT" and the
// reserve "POP_RESERVE" with the row its list shows for a unit, "RESERVEROW", the orders
// "POP_ORDERS", the console "POP_CONSOLE" and the detail popups of a unit type "POP_UNIT" and of a
// mission "POP_MIS".
#include <initializer_list>
#include <iterator>
#include <string>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

// The game menu: a popup menu (any choice closes it) under the pointer, which is on the Menu
// button that opened it.
void GameMenu(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_QUIT", At(0, 0, 240, 312), style::kWindow);
  s.screen().hapFlags |= hap_flags::kPopupMenu;
  Cobjects& root = s.root();
  s.Text(root, "Title", At(0, 10, 240, 24), style::kHeading, "Game menu", kJustCentre);
  ButtonColumn(s, root, 30, 44, 180, 12,
               {{"Resume", "Resume", action::kPauseOrResume, 0, "Close the menu and let the game run on"},
                {"Save", "Save game", action::kOpenPopupByText, 0, "Save the game under a name"},
                {"QuickSave", "Quick save", action::kQuickSave, 0, "Save the game at once"},
                {"Leave", "Leave game", action::kLeaveGame, 0, "Return to the main menu"},
                {"Quit", "Quit program", action::kQuitProgram, 0, "Close the program"},
                {"Files", "Saved games", action::kOpenPopupByText, 0, "Save, or load a saved game"}});
  root.FindByName("Save", 1)->SetUserText("POP_SAVE");
  root.FindByName("Files", 1)->SetUserText("GAMEFILE");
}

// The save popup: the name to save under (a saved game picked from the list gives its name), why
// the last save failed (while it did), and Save, Quick save and Cancel.
void SavePopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_SAVE", Centred(420, 392), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kBallot, "Save the game", nullptr);
  s.Text(root, "NameCaption", At(16, 64, 388, 16), style::kSmallText, "Save as");
  Cobedit& name = s.Edit(root, "SaveName", At(16, 84, 388, 28), 99, action::kSaveGameAs);
  name.data = display::kSaveName;
  s.Text(root, "SavedCaption", At(16, 124, 388, 16), style::kSmallText, "Saved games");
  s.List(root, "SavedGames", At(16, 144, 388, 136), display::kSavedGames, action::kSavedGamePick);
  // Save reports its click without turning on, so the change of its own on bit never hands its
  // caption to the name the edit line stores.
  Cobstring& save = s.Button(root, "Save", At(16, 340, 120, kButtonHeight), "Save", action::kSaveGameAs, 0,
                             "Save under the name typed or chosen");
  save.flags = built_flags::kClickOnlyButton;
  s.Button(root, "QuickSave", At(150, 340, 120, kButtonHeight), "Quick save", action::kQuickSave, 0,
           "Save the game at once");
  s.Button(root, "Cancel", At(284, 340, 120, kButtonHeight), "Cancel", action::kClosePopups);
  // Why the game was not saved, when it was not.
  s.Words(root, "Message", At(16, 286, 388, 48), style::kWords, display::kMessageText);
}

// The chat of a network game: the lines, and the line to send (Enter sends it).
void ChatPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_CHAT", Centred(460, 330), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kChat, "Chat", nullptr);
  s.List(root, "ChatLog", At(16, 64, 428, 200), display::kChatLog, 0);
  s.Edit(root, "ChatEntry", At(16, 276, 428, 28), 120, action::kChatLine).data = display::kFocusedEdit;
  s.Text(root, "ChatHint", At(16, 308, 428, 16), style::kSmallText, "Enter sends the line", kJustRight);
}

// The console: one line that takes the keys at once (its key opens it) and is carried out on
// Enter, above the chat lines at the bottom left where it hides little of the map. It stays open
// for the next line until closed.
void ConsolePopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_CONSOLE", At(8, 548, 460, 52), style::kWindow);
  Cobjects& root = s.root();
  s.Edit(root, "ConsoleLine", At(8, 12, 360, 28), 120, action::kConsoleLine).data = display::kFocusedEdit;
  s.Button(root, "Close", At(376, 12, 76, 28), "Close", action::kClosePopups);
}

// The tip of the day: its text, the department it leads to, the tips before and after, and
// whether tips show at the start.
void TipPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_TIP", Centred(460, 340), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, "Tip of the day", nullptr);
  s.Words(root, "TipText", At(16, 64, 428, 150), style::kWords, display::kTipText);
  s.Text(root, "Department", At(16, 222, 260, 20), style::kText, "").data = display::kTipDepartmentName;
  s.Text(root, "SubDepartment", At(16, 242, 260, 16), style::kSmallText, "").data = display::kTipSubDepartmentName;
  Cobstring& go = s.Button(root, "GoThere", At(294, 218, 150, 28), "Show me", action::kTipDepartment, 0,
                           "Open the department the tip is about");
  go.data = display::kTipLink;
  s.CheckBox(root, "NoTips", 16, 262, 260, "Do not show tips at the start", action::kNoTipAtStart,
             display::kNoTipAtStart);
  s.Button(root, "Previous", At(16, 292, 130, kButtonHeight), "Previous", action::kTipStep, 0);
  s.Button(root, "Next", At(160, 292, 130, kButtonHeight), "Next", action::kTipStep, 1);
  s.Button(root, "Done", At(314, 292, 130, kButtonHeight), "Close", action::kClosePopups);
}

// The tutorial's current step: its title and words, Continue when the step waits for nothing the
// player must do (else a line asking for the click the frame shows), and the end of the tutorial.
// The two buttons take clicks while the tutorial holds every other click to what its step awaits;
// the close box does not, so the popup stays while the tutorial runs.
void TutorialPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_TUT", Centred(420, 250), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, "Tutorial", nullptr);
  s.Text(root, "StepTitle", At(16, 62, 388, 22), style::kHeading, "").data = display::kTutorialTitle;
  s.Words(root, "StepBody", At(16, 90, 388, 104), style::kWords, display::kTutorialBody);
  s.Text(root, "StepWaits", At(16, 210, 196, 16), style::kSmallText, "Click what the gold frame shows.").data =
      display::kTutorialWaitMark;
  Cobstring& next = s.Button(root, "Continue", At(40, 204, 160, kButtonHeight), "Continue", action::kTutorialStep, 1,
                             "On to the next step");
  next.data = display::kTutorialContinue;
  next.udefxc[binding::kSlotByte] = binding::kPassesTutorial;
  s.Button(root, "End", At(220, 204, 160, kButtonHeight), "End tutorial", action::kTutorialStep, 0,
           "Leave the tutorial")
      .udefxc[binding::kSlotByte] = binding::kPassesTutorial;
}

// The alert: a small window by the object that raised it, with its message.
void Alert(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "ALERT", At(0, 0, 400, 120), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kCrown, "Alert", nullptr);
  s.Words(root, "Message", At(16, 62, 368, 48), style::kWords, 0);
}

// A plain popup with a list of what it is about and a close button.
void ListPopup(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, int32_t icon, const char* title,
               const char* caption) {
  ScreenBuilder& s = built.emplace_back(list, name, Centred(420, 360), style::kWindow);
  Cobjects& root = PopupWindow(s, icon, title, nullptr);
  s.Text(root, "Caption", At(16, 64, 388, 16), style::kSmallText, caption);
  s.List(root, "Entries", At(16, 84, 388, 212), 0, 0);
  s.Button(root, "Done", At(150, 310, 120, kButtonHeight), "Close", action::kClosePopups);
}

// A region's settings for the zone (the theatre area) or the theatre of the selected hex: a row of
// four choices per setting, each group showing and choosing its setting (the same id).
struct SettingRow {
  const char* name;
  const char* caption;
  int32_t id;
};

void SettingsPopup(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* title,
                   std::initializer_list<SettingRow> rows) {
  ScreenBuilder& s =
      built.emplace_back(list, name, Centred(420, 112 + 56 * static_cast<int32_t>(rows.size())), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, title, nullptr);
  const char* const kLevels[] = {"None", "Low", "Medium", "High"};
  int32_t y = 64;
  for (const SettingRow& row : rows) {
    s.Text(root, (std::string(row.name) + "Caption").c_str(), At(16, y, 388, 16), style::kSmallText, row.caption);
    Cobbox& group = s.Group(root, row.name, At(16, y + 18, 388, 28), row.id, row.id);
    for (int32_t level = 0; level < 4; ++level)
      s.RadioEntry(group, (std::string(row.name) + std::to_string(level)).c_str(), At(level * 97, 0, 94, 26),
                   kLevels[level], level, 0);
    y += 56;
  }
  s.Button(root, "Done", At(150, y + 4, 120, kButtonHeight), "Close", action::kClosePopups);
}

// The reserve: the units bought and finished that wait off the map, a row each (the unit's label and,
// at the right, its type); Deploy sends the units picked in the list onto the map at their hexes, Deploy all every unit
// listed. A deployment waits for its command's turn; the list then no longer shows the unit. Below,
// the units not ready yet, those in refit first, then those being built; they join the first list
// when finished. A double click on a row of either list opens the unit's type in "POP_UNIT".
void ReservePopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& row = built.emplace_back(list, "RESERVEROW", At(0, 0, 360, 20), style::kNone, built_flags::kInert);
  Cobstring& label = row.Text(row.root(), "UnitLabel", At(8, 2, 200, 16), style::kText, "");
  label.data = display::kUnitLabel;
  label.udefxc[binding::kValueByte] = binding::kOpenParamUnit;
  Cobstring& type = row.Text(row.root(), "UnitType", At(212, 2, 140, 16), style::kText, "", kJustRight);
  type.data = display::kUnitTypeName;
  type.udefxc[binding::kValueByte] = binding::kOpenParamUnit;

  ScreenBuilder& s = built.emplace_back(list, "POP_RESERVE", Centred(420, 530), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kCrown, "Reserve", nullptr);
  s.Text(root, "Caption", At(16, 64, 388, 16), style::kSmallText, "Units waiting to be deployed");
  Coblistbox& units = s.TemplateList(root, "ReserveList", At(16, 84, 388, 200), display::kReserveUnits,
                                     action::kUnitRowDetails, "RESERVEROW", nullptr);
  units.udefxc[binding::kSlotByte] = binding::kReserveSlot;
  s.Button(root, "Deploy", At(16, 298, 120, kButtonHeight), "Deploy", action::kDeployPickedUnits, 0,
           "Deploy the units picked in the list")
      .udefxc[binding::kSlotByte] = binding::kReserveSlot;
  s.Button(root, "DeployAll", At(150, 298, 120, kButtonHeight), "Deploy all", action::kDeployReserve, 0,
           "Deploy every unit of the list");
  s.Button(root, "Done", At(284, 298, 120, kButtonHeight), "Close", action::kClosePopups);
  s.Text(root, "NotReadyCaption", At(16, 344, 388, 16), style::kSmallText, "Units being refitted or built");
  s.TemplateList(root, "NotReadyList", At(16, 364, 388, 150), display::kUnitsNotReady, action::kUnitRowDetails,
                 "RESERVEROW", nullptr);
}

// The order kinds of the sample world that the orders popup offers for the next map click.
struct OrderKindChoice {
  const char* name;
  const char* text;
  int32_t kind;
};
constexpr OrderKindChoice kOrderKindChoices[] = {
    {"Move", "Move", 1},  {"Attack", "Attack", 9}, {"Bombard", "Bombard", 12}, {"Patrol", "Patrol", 13},
    {"Land", "Land", 14}, {"Board", "Board", 15},  {"Hold", "Hold", 16},       {"AttackAll", "Attack all", 11},
};

// The orders: those the selected units can take and those given on the selected hex; the order
// picked in either list is given to the selected units at the selected hex. Below, the order the
// next right click on the map gives (an order aimed at a unit asks for the target when the hex holds
// more than one), Stop, and the mark of a hotspot at the next map click.
void OrdersPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_ORDERS", Centred(420, 476), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, "Orders", nullptr);
  s.Text(root, "UnitsCaption", At(16, 64, 388, 16), style::kSmallText, "Orders for the selected units");
  s.List(root, "UnitOrders", At(16, 84, 388, 120), display::kSelectionOrderTypes, action::kSlotTakesRow)
      .udefxc[binding::kSlotByte] = binding::kOrderSlot;
  s.Text(root, "HexCaption", At(16, 212, 388, 16), style::kSmallText, "Orders on the selected hex");
  s.List(root, "HexOrders", At(16, 232, 388, 100), display::kHexOrderTypes, action::kSlotTakesRow)
      .udefxc[binding::kSlotByte] = binding::kOrderSlot;
  s.Text(root, "NextCaption", At(16, 340, 388, 16), style::kSmallText, "Order of the next right click on the map");
  Cobbox& kinds = s.Group(root, "NextOrder", At(16, 358, 388, 56), 0, action::kChooseOrderKind);
  for (size_t k = 0; k < std::size(kOrderKindChoices); ++k) {
    const OrderKindChoice& choice = kOrderKindChoices[k];
    const auto column = static_cast<int32_t>(k % 4), row = static_cast<int32_t>(k / 4);
    s.RadioEntry(kinds, choice.name, At(column * 97, row * 28, 94, 26), choice.text, choice.kind, 0);
  }
  Cobstring& give = s.Button(root, "Give", At(16, 426, 94, kButtonHeight), "Give", action::kOrderSelectionHere, 0,
                             "The selected units take the order picked, here");
  give.udefxc[binding::kValueByte] = binding::kSlotValue;
  give.udefxc[binding::kSlotByte] = binding::kOrderSlot;
  s.Button(root, "Stop", At(114, 426, 94, kButtonHeight), "Stop", action::kStopSelection, 0,
           "The selected units stop where they are");
  s.Button(root, "Hotspot", At(212, 426, 94, kButtonHeight), "Hotspot", action::kTargetHotspot, 0,
           "Click the map where your forces should gather");
  s.Button(root, "Done", At(310, 426, 94, kButtonHeight), "Close", action::kClosePopups);
}

// A detail popup: the unit type that binding slot 8 names (a double click on a unit list's row, or a
// unit's own button, puts it there), its name, what it is worth and the products it makes.
void TypeDetailPopup(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* title) {
  ScreenBuilder& s = built.emplace_back(list, name, Centred(340, 260), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, title, nullptr);
  const auto bindType = [](Cobstring& object, int32_t shown) -> Cobstring& {
    object.data = shown;
    object.udefxc[binding::kValueByte] = binding::kSlotValue;
    object.udefxc[binding::kSlotByte] = binding::kDetailSlot;
    return object;
  };
  bindType(s.Text(root, "TypeName", At(16, 64, 308, 22), style::kHeading, ""), display::kUnitTypeName);
  const struct {
    const char* name;
    const char* caption;
    int32_t shown;
  } rows[] = {
      {"Cost", "Cost", display::kTypeCost},
      {"Value", "Value", display::kTypeValue},
      {"Attack", "Attack", display::kTypeAttack},
      {"BaseValue", "Base value", display::kTypeBaseValue},
  };
  int32_t y = 96;
  for (const auto& row : rows) {
    s.Text(root, (std::string(row.name) + "Caption").c_str(), At(16, y, 150, 18), style::kSmallText, row.caption);
    bindType(s.Text(root, row.name, At(170, y, 154, 18), style::kText, ""), row.shown);
    y += 22;
  }
  // The products the type makes, a chip each (the first four of its product mask).
  s.Text(root, "MakesCaption", At(16, y, 150, 18), style::kSmallText, "Makes");
  constexpr int32_t kChips = 4, kChipSide = 16;
  for (int32_t k = 0; k < kChips; ++k) {
    Cobddbitmap& chip = s.Picture(root, ("Makes" + std::to_string(k)).c_str(),
                                  At(170 + k * (kChipSide + 4), y + 1, kChipSide, kChipSide), bitmap::kProductChips);
    chip.data = display::kMaskProduct;
    chip.udef = k;
    chip.udefxc[binding::kValueByte] = binding::kSlotValue;
    chip.udefxc[binding::kSlotByte] = binding::kDetailSlot;
  }
  s.Button(root, "Done", At(110, y + 28, 120, kButtonHeight), "Close", action::kClosePopups);
}

}  // namespace

void GamePopups(ScreenList& list, std::deque<ScreenBuilder>& built) {
  GameMenu(list, built);
  TypeDetailPopup(list, built, "POP_UNIT", "Unit type");
  TypeDetailPopup(list, built, "POP_MIS", "Mission");
  SavePopup(list, built);
  ChatPopup(list, built);
  ConsolePopup(list, built);
  TipPopup(list, built);
  TutorialPopup(list, built);
  Alert(list, built);
  SettingsPopup(list, built, "POP_BZ", "Battle zone",
                {{"Priority", "Priority of the zone", action::kZonePriority},
                 {"Focus", "Focus in the zone", action::kZoneFocus}});
  SettingsPopup(list, built, "POP_TH", "Theatre",
                {{"Priority", "Priority of the theatre", action::kTheatrePriority},
                 {"Focus", "Military focus", action::kTheatreFocus},
                 {"Diplomacy", "Diplomatic focus", action::kTheatreDiplomacy},
                 {"Espionage", "Espionage focus", action::kTheatreEspionage}});
  ListPopup(list, built, "POP_SCO", bitmap::kCrown, "Standings", "The nations by score");
  ListPopup(list, built, "POP_HOTKEY", bitmap::kBallot, "Unit groups", "Groups on the number keys");
  ReservePopup(list, built);
  OrdersPopup(list, built);
}
