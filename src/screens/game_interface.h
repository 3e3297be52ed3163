#pragma once
// The in-game interface controller: one object for the whole run that holds what the game screens
// share while a game runs: the open department and the sub-department each last showed, the hex
// and unit selections, the focus region and the screens' binding slots, the news items shown, the
// timed screen calls, the offers being drafted, and the map's pointer modes it sets and ends (those
// live in the GUI manager, gui/gui_manager.h, where the map reads them). The window thread is its
// only user.
//
// Its life is explicit: the program makes it in main and installs it for the run
// (GameInterfaceScope), so it is destroyed while the screens, the GUI manager and the platform
// object it refers to still exist.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/intrusive_list.h"
#include "gui/list_box_slots.h"
#include "gui/ob_box.h"
#include "screens/binding_value.h"
#include "screens/end_of_day_snapshot.h"
#include "screens/offer_item_defaults.h"
#include "screens/unit_selection.h"
#include "units/hex_link_lines.h"
#include "world/region_set.h"

class CDipOffer;
class CGuiManager;
class CHap;
class Coblistbox;
class CNetStage;
class CNewsList;
class CTutorial;
class CUnitList;
class CWorld;
class ScreenList;
struct HexCell;
struct UnitType;

// A timed screen call: the screen's OnTimer(code) runs at every pass until it reports done; the
// item goes at the pass after that. The controller's list owns its items.
class CHapTimer : public CLListItem {
 public:
  CHapTimer(CHap* screen, int32_t timerCode) : hap(screen), code(timerCode) {}
  CHap* hap = nullptr;
  int32_t code = 0;
  int32_t done = 0;
};

// A hot-key group as the unit lists show it.
struct UnitGroupEntry {
  int32_t number = 0;
  const char* name = nullptr;
  int32_t unitCount = 0;
  int32_t branch = -1;  // -1 no unit seen, 0..3 the branch all share, 4 mixed
  uint32_t flags = 0;
};

// The controller's plain fields (what a reset sets back).
// The entries of GameInterfaceRecord::rankCounts and rankUnits.
inline constexpr size_t kRankFree = 0, kRankTotal = 1, kRankTagged = 2, kRankReserved = 3;
inline constexpr size_t kPickFree = 0, kPickInReserve = 1, kPickTagged = 2, kPickGeneral = 3;

struct GameInterfaceRecord {
  static constexpr int kDepartments = 9;
  static constexpr int kBindingSlots = 100;

  uint8_t locked = 0;                  // OpenDepartment does nothing while set
  bool pressingDepartmentTab = false;  // OpenDepartment turns a department tab on: no click of the player
  // The cell of the selected hex (the view centre) and the cell under the map pointer (the map box's).
  HexCell* selectedHexCell = nullptr;
  HexCell* hoveredHexCell = nullptr;
  uint32_t hoveredHex = 0;  // the hex under the map pointer, packed; 0 for none
  // The placed unit (a structure) found on the selected hex, its type and its position kind; the
  // screens bind them as the selected unit type (value code 4) and the selected unit (7).
  const UnitType* selectedPlacedType = nullptr;
  CUnitList* selectedPlacedUnit = nullptr;
  int selectedPlacedKind = 0;
  const UnitType* secondUnitType = nullptr;  // value code 5
  CUnitList* hoveredUnit = nullptr;          // value code 8
  BindingValue selectedValue;                // value code 6
  int selectionRegion = 0;                   // the region and theatre the selected hex belongs to
  int selectionTheatre = 0;
  uint32_t focusRegion = 0;  // the region the region screens show
  uint32_t secondFocusRegion = 0;
  // The screens' binding slots: the value a list or panel bound to the slot has chosen, a second
  // word, and whether the list box bound to it has a current row (its list box: slotListBoxes); the
  // slot of the object being refreshed.
  std::array<BindingValue, kBindingSlots> slotValues{};
  std::array<uint32_t, kBindingSlots> slotWords{};
  std::array<uint8_t, kBindingSlots> slotHasRow{};
  int32_t currentBindingSlot = 0;
  // What the content refresh leaves of the object it refreshed last: its bound value and its
  // screen's open parameter (the bound region number is boundRegion).
  BindingValue boundValueCopy;
  BindingValue screenParamCopy;
  std::array<std::array<uint32_t, 32>, kBindingSlots> groupCounts{};  // per slot, what each group gathered
  std::array<uint32_t, 32> productionCounts{};
  // What productionCounts were last counted for: units change only at a tick (or when one is added),
  // so the production list counts again only when the tick, the unit list's size or a filter moved.
  struct ProductionCountKey {
    bool counted = false;
    uint32_t tick = 0;
    size_t units = 0;
    int32_t owner = 0;
    int32_t second = 0;
    int32_t scope = 0;
    bool operator==(const ProductionCountKey&) const = default;
  } productionCountKey;
  int32_t productionUnitsTotal = 0;   // the units that passed the filters at that count
  int32_t productionUnitsActive = 0;  // those of them not held in the reserve
  int32_t boundRegion = 0;            // negative: every region
  // The land panel's scope selector: 0 the land lists filter by owner and second owner, 1 by the
  // second owner only, 2 not at all.
  int32_t landListScope = 0;
  int32_t selectedProduct = 0;
  int32_t selectedTechnology = 0;
  // What the lists of the screens chose for the actions to bind: an entry, an index and a player's
  // network slot; and the open parameter of the screen whose object acted last.
  BindingValue focusEntry;
  int32_t selectedIndex = 0;
  int32_t selectedPlayerSlot = 0;
  // The menus' and the lobby's choices: the host-list entry picked in the join list (0 none), the
  // game or scenario picked in a list or named on the save screen (at most 99 characters), and the
  // government picked for the player's region before the game starts (0 none). The network slot
  // picked in the lobby's list of players is `selectedRowValue` (that list's rows hold the slots).
  uint32_t selectedHostEntry = 0;
  std::string chosenGameName;
  bool gameNameChosen = false;  // the name was typed (the save screen's), not picked
  uint8_t chosenGovernment = 0;
  // What the lobby knows of the game it loaded under its lists (lobby_game_flags); the row value
  // picked in the options' lists.
  uint32_t lobbyGameFlags = 0;
  uint32_t optionListValue = 0;
  // The rows of the popup menu open last, filled by whoever opened it: the action each row runs (0:
  // an empty row) with its value; and where the screen that relays a row's action stood.
  struct PopupMenuRow {
    int32_t action = 0;
    int32_t value = 0;
  };
  std::vector<PopupMenuRow> popupMenuRows;
  std::array<int32_t, 2> popupPosition{};
  BindingValue lastOpenParam;
  // What a new item of each side of a drafted offer takes (0 offered, 1 requested).
  std::array<OfferItemDefaults, 2> offerItemDefaults{};
  int32_t chosenUnitType = 0;
  uint32_t unitsDeptOpened = 0;
  uint32_t unitBranchFilter = 0;  // 1-based, 0 none; cleared whenever another department opens
  int32_t branchFilter = 0;
  int32_t branchFilterPlusOne = 0;
  int32_t categoryFilter = -1;
  int32_t minimumTypeValueFilter = 0;
  uint32_t placementVariantIndex = 0;
  std::array<uint32_t, 8> newsCounts{};  // unread news of the local region per category
  std::array<uint32_t, 5> hotspotSettings{};
  // What ranking the units of a type found (RankUnitsOfType): the counts (kRankFree, kRankTotal,
  // kRankTagged, kRankReserved), the picks (kPickFree, kPickInReserve, kPickTagged, kPickGeneral)
  // as unit ids (0 none), and where a new unit of the type would go (0: nowhere found).
  std::array<uint32_t, 4> rankCounts{};
  std::array<uint32_t, 4> rankUnits{};
  uint32_t rankHex = 0;
  // The hot-key groups 0..255; a group is in use while its record's number is not 0.
  std::array<UnitGroupEntry, 256> unitGroups{};
  int32_t scorePage = 0;
  int32_t scoreSortCode = 0;
  // How far the lobby's start has gone; above 2 the start button stays off.
  int32_t startState = 0;

  int department = 0;
  std::array<int, kDepartments> subDepartment{};
  uint32_t cabinetOpen = 0;
  int gameTab = 0;
  bool departmentOpen = false;     // a department shows
  uint32_t departmentsOpened = 0;  // departments opened in this game, a bit each

  // News items in the screens: a further item, the news popup's, another, the timed message's and
  // the one being answered.
  CNewsList* newsItem = nullptr;
  CNewsList* newsPopupItem = nullptr;
  CNewsList* newsItemSelected = nullptr;
  CNewsList* timedMessage = nullptr;
  CNewsList* newsReplyOriginal = nullptr;
  int32_t newsPopupIndex = 0;

  std::array<float, 5> selectionTotals{};

  // Shell state the screens share.
  bool inGame = false;  // a game runs on the in-game screens (speed changes are posted as commands)
  // The last speed chosen was 0: set by the window thread and by the simulation thread's speed
  // command, so stored and read through LoadPausedMark and StorePausedMark.
  bool paused = false;
  // The clock waits for peers that lag (the game's frame shows whom): set by the simulation thread
  // through the world's port and read by the window thread, both with atomic access.
  bool peerWait = false;
  bool busy = false;         // popups are refused while set
  bool mailWaiting = false;  // unread mail: the mail notice opens "EMAIL"
  Cobjects* toolTipTarget = nullptr;
  float displayMultiplier = 1.0f;  // 365 shows yearly values ("dayannual:")
  // What the state refresh primes for the action handlers: which rows a department list shows, the
  // option bits (0x8, and 0x40 mirroring optionChoice), the two-way choice, a choice the actions
  // set, the value picked in the list of action 1519 (the lobby's players: a network slot), the
  // panel's choice, and the name typed into a name field.
  uint32_t listMode = 0;
  uint32_t optionFlags = 0;
  uint32_t optionChoice = 0;
  uint32_t choiceState = 0;
  uint32_t selectedRowValue = 0;
  uint32_t panelChoice = 0;
  std::string nameEditBuffer;
  // What the selection changes keep for the displays that read them: the column of the row picked
  // last, the department lists' view (0, 1 or 2), six panel choices, and the order page with its
  // sub-page and a choice per sub-page.
  uint32_t listColumn = 0;
  uint32_t listViewMode = 0;
  std::array<uint32_t, 6> panelValues{};
  // The panel value that keeps the platform group (0-based) the fourth branch's grouped lists have
  // open: the defence detail list's and the carried units' by platform; the platform choice (608)
  // shows and sets it.
  static constexpr size_t kDefenceOpenGroupPanel = 4;
  uint32_t orderPage = 0;
  uint32_t orderSubPage = 0;
  std::array<uint32_t, 4> orderPageValues{};
  float costPreview = 0.0f;  // what the spending line picked on the budget screens costs a day
  bool refresh = false;      // the game screens re-read their values

  // The lobby and the menus: the scenario list's kind (0 and 2 scenarios, 1 campaign, 3 hosting,
  // 4 joining) and the group it has open; the page the escape menu (0..7) and the multiplayer menu
  // (0..3) show; the lobby's choices of max units, air support, auto-build and hotspot requirement;
  // the remote-player indicator switch.
  int32_t scenarioKind = 0;
  int32_t scenarioGroup = 0;
  int32_t escapeMenuPage = 0;
  int32_t multiplayerMenuPage = 0;
  std::array<int32_t, 4> lobbyChoices{};
  bool remoteIndicator = false;

  // While the tutorial runs, a click only passes when it is the one its current step waits for;
  // the GUI manager sets clickMatched for such a click and then moves to the step's next one.
  bool tutorialActive = false;
  int tutorialChapter = 0;  // the running tutorial's chapter 1..29
  CTutorial* tutorialStep = nullptr;
  bool tutorialClickMatched = false;
  Cobjects* tutorialHighlight = nullptr;  // the frame the content refresh puts around the step's object

  // Escape ends the territory choice first (see OpenTerritoryPopup).
  bool territorySelection = false;
  int territoryPopupsOpened = 0;

  // Hot keys run as actions on the controller's hidden hot-key object, of this screen when one is
  // set, else of the controller's second screen.
  CHap* hotKeyScreen = nullptr;

  // The region popup the tutorial shows (its texts are the regions' to fill); Escape closes it.
  int32_t pendingPopupValues[2] = {};

  // What the interface's actions keep for the screens: the kind of chat line the chat field sends,
  // the open parameter of the screen that opened the popup menu, a quantity per counting screen (by
  // its open parameter), a switch per bound number, the alert last opened and whether one is open,
  // and the hint a department tab clears.
  static constexpr int kActionQuantities = 10;
  static constexpr int kSlotFlags = 100;
  int32_t chatTarget = 0;
  BindingValue lastMenuParam;
  std::array<int32_t, kActionQuantities> actionQuantity{};
  std::array<uint8_t, kSlotFlags> slotFlags{};
  int32_t lastAlertValue = 0;
  bool alertPopupOpen = false;
  uint32_t panelHint = 0;

  // The department actions' own choices, kept by this machine alone (no simulation reads them, so a
  // change never parts the machines): the panel mode and the panel switch the content refresh
  // reads, the department pages the player hid (bit p for page p) and the regions the player
  // flagged (both cleared at the start of a game).
  uint32_t panelMode = 0;
  uint8_t panelToggle = 0;
  // The department pages' views that their nested screens follow: the quick filter (0..3) of the
  // department quick-filter screen, the defence view mode (0..3), the research view mode (0..3) and
  // the state detail page (0..3).
  int32_t quickFilterIndex = 0;
  int32_t defenceViewMode = 0;
  int32_t researchViewMode = 0;
  int32_t stateDetailPage = 0;
  // The emblem the unit bar's flag shows: a region's flag (none below 0), else the frame of the
  // flag strip at `emblemIndex`. The HUD pass sets both before it draws each stack's bar: the
  // stack's owner (-1 for several) and the flag number of the hex's owner.
  int32_t emblemRegion = -1;
  int32_t emblemIndex = 0;
  uint8_t hiddenPages = 0;
  RegionSet flaggedRegions{};
};

inline bool LoadPausedMark(const GameInterfaceRecord& ui) {
  return std::atomic_ref<bool>(const_cast<bool&>(ui.paused)).load(std::memory_order_relaxed);
}
inline void StorePausedMark(GameInterfaceRecord& ui, bool paused) {
  std::atomic_ref<bool>(ui.paused).store(paused, std::memory_order_relaxed);
}

namespace lobby_game_flags {
inline constexpr uint32_t kSavedGamePicked = 0x10;  // the game list's pick is a saved game
// The session's rules changed since the game under the lobby was loaded: the next pick loads it
// again even under the same name.
inline constexpr uint32_t kRulesChanged = 0x20;
}  // namespace lobby_game_flags

// The reply prefix of a news reply's title, the header of the quoted body, and the body's length.
inline constexpr char kNewsReplyPrefix[] = "Re: ";
inline constexpr char kNewsQuoteHeader[] = "\n\n-- Original message --\n";
inline constexpr size_t kNewsReplyBodyChars = 2047;

class CGameInterface : public GameInterfaceRecord {
 public:
  static constexpr int kUnitDepartment = 7;
  static constexpr int32_t kTooltipTimer = 10;  // the tooltip screen's show-and-hide timer
  static constexpr int32_t kUnitPopupParam = 1926;
  static constexpr int32_t kNewsPopupDisplay = 69;

  // The members in their order: the embedded popup screen, its frame and a second screen, each on
  // `screens` (the program's list when null), then the empty lists.
  explicit CGameInterface(ScreenList* screens = nullptr);
  // In reverse: the lists' items (selections, hover, chat, timers), the second screen, the frame and
  // the popup; each item once.
  ~CGameInterface();
  CGameInterface(const CGameInterface&) = delete;
  CGameInterface& operator=(const CGameInterface&) = delete;

  // The GUI manager, the world and the network object the controller works with (null: the
  // program's).
  CGuiManager* gui = nullptr;
  CWorld* world = nullptr;
  CNetStage* net = nullptr;
  CGuiManager& Gui() const;
  CWorld& TheWorld() const;
  CNetStage& Net() const;
  // The object the department tab strips ("MAINDEPT", "SUBDEPTX", "GAMEDEPT") are found under: the
  // game root, or the current root outside a game.
  Cobjects* RootObject() const;

  // ---- Departments (departments.cpp) ----
  // Opens a department (0..8; others open 0) unless locked: the map view is laid out again, the
  // pointer modes end, the unit selection goes unless it is the unit department (7), and its
  // "MAINDEPT" tab turns on (a pulsed tab, flags 0x80, turns off again at once). A sub-department
  // of 0 leaves the sub-department tabs alone; -1 opens the remembered one, any other is
  // remembered and opened. Its screen shows (ShowDepartmentScreens); a `quiet` opening (the frame's
  // start) only makes it the department, pressing no tab and showing nothing, so a game begins on
  // the map.
  void OpenDepartment(int department, int subDepartment, int quiet);
  // A department's tab clicked: its department opens and shows, or, when its screen already shows,
  // the screen goes (the tab toggles it).
  void PickDepartmentTab(int department);
  // Takes the department's screen out of "DEPTHOST", leaving the map clear.
  void HideDepartmentScreens();
  // Whether a department's screen hangs in "DEPTHOST".
  bool DepartmentScreenShown() const;
  // Hangs the open department's screen ("LAN1", "PRO1", "RES1", "TRE1", "STA1", "OPS1", "DEF1",
  // "UNI1") into the game root's "DEPTHOST", and the page of its remembered sub-department
  // (prefix + "2_" + number, e.g. "LAN2_1") into that screen's "PAGEHOST"; each replaces the one
  // shown before. A department or page without a screen leaves the host as it was.
  void ShowDepartmentScreens();
  // The screen names of a department (empty for one without screens) and of its page.
  static std::string DepartmentScreenName(int department);
  static std::string DepartmentPageName(int department, int subDepartment);
  // Stores the game tab and turns its "GAMEDEPT" entry (value tab + 1) on with notification.
  void SelectGameTab(int tab);

  // ---- Timed screen calls (hap_timers.cpp) ----
  void AddHapTimer(CHap* screen, int32_t code);
  // Deletes every timer, first clearing each one's screen timer state.
  void ClearHapTimers();
  // One pass: items done at the last pass go; the others call their screen's OnTimer.
  void RunHapTimers();
  int32_t TimerCount() const { return timers.count; }

  // ---- The console (console_commands.cpp) ----
  // Carries out a line typed on the console when it equals one of the known commands exactly (case
  // and spaces count); anything else does nothing, and nothing answers. The session-log switches and
  // the unlock line work in any single-player game; the cheats only once unlocked in this game. In a
  // network game no line does anything: a change made on one machine alone would part the peers.
  void ExecuteConsoleCommand(const char* text);

  // ---- Map pointer modes (interface_modes.cpp) ----
  // Ends every map mode: the focus goes, placement, targeting and the overlay mark are cleared, the
  // screens refresh (twice when targeting was on), word 1's bit 0x08000000 clears.
  void ResetInterfaceModes();
  void ResetInterfaceModesForPlayer(int player);
  void CancelMapTargeting();
  void CancelMapPointerMode();
  // Refreshes the game root's screens while in game.
  void RedrawGameRoot();

  // ---- Unit selection (unit_selection.cpp) ----
  // Only the local region's live units (not dead, typed) enter the lists, each once; units that die
  // or change hands meanwhile leave at the next prune and are never ordered.
  //
  // Empties both lists and the selected marks; a selection in force first ends the map modes.
  void ClearSelection();
  // Picks one unit (by id): not a structure placed on its hex.
  void SelectUnit(uint32_t unitId, bool clearFirst, bool openDepartment);
  // Picks the listed units (the rows of a unit list, the units under a band) into both lists.
  void SelectUnitRows(std::span<const uint32_t> unitIds);
  // The picked rows of a unit list (the unit popup's, the unit department's) become the working
  // selection, every unit row with `allRows`; picked hot-key group rows (numbers 1..255) add their
  // groups' units. The units join the group list too; a selection made tells the screens.
  void SelectListedUnits(const Coblistbox& list, bool allRows);
  // A band dragged over the map: the player's units on these cells, added to the selection or
  // replacing it.
  void SelectUnitsOnCells(std::span<const uint32_t> cells, bool add);
  // Every selectable unit of a hot-key group 1..255, not placed, joins both lists.
  void SelectGroupMembers(int group);
  // A group's hot key: its units become the selection (added to it with `add`); the same key again
  // within a second centres the map on the group's last unit that is neither in reserve nor carried.
  void SelectGroupByKey(int group, bool add);
  // After the lists changed: the branch filter prunes them, the next map click gives the default
  // order, the units show as selected and the order settings are summed up; `openDepartment`
  // opens the unit department.
  void AfterSelectionChange(bool openDepartment);
  // The unit department's selection buttons. 0: the selection becomes the whole group again; 1 and
  // 2: the group less the units of the selection's types (1) or type classes (2), then as 0; 3 to 7
  // pick more of the player's units that are free (not in reserve, not bound to a base): 3 of the
  // selection's types, 4 the same on the visible map, 5 of its type classes, 6 the same on the
  // visible map, 7 of its hot-key groups. A picked unit joins the group, and the selection when it
  // has no order. Other modes do nothing.
  void SelectByMode(int mode);
  // Drops the selection's units that are no longer selectable, or (branch >= 0) of another branch.
  void PruneSelection(int branch);
  // The selected marks follow the selection again.
  void ReapplySelectionFlags();
  // What the selected units share, into the order settings (unitSelection.orders).
  void SummarizeSelection();
  // The selection's totals (selectionTotals): cost, strength, supplies against the load each may
  // carry, products against a full load (a unit with nothing to hold counting 1), and the average of
  // those two ratios, the readiness. Live units only; nothing selected leaves them 0.
  void SumSelectedUnits();
  // Centres the map on a unit: its destination with `useDestination` (when set), else its hex or its
  // carrier's; `keepView` leaves the game state's view centre as it is.
  void CentreOnUnit(uint32_t unitId, bool keepView, bool useDestination);

  // ---- Hot-key groups (hot_key_groups.cpp) ----
  // The group numbers are the player's own marks on the units: written by this thread alone and not
  // compared between machines. A number outside 0..255 is refused (false) and changes nothing.
  //
  // The selection becomes the group (without `add` the group's other units leave it first).
  bool AssignSelectionToGroup(int group, bool add);
  // Group 0: every unit leaves its group; else the group's units leave it.
  bool ClearGroup(int group);
  // Every live unit of group `from` (not 0) moves to group `to`.
  bool RenumberGroup(int from, int to);
  // Every live unit listed gets the group number.
  bool SetGroupOfUnits(std::span<const uint32_t> unitIds, int group);
  // Group 0 means the first free group, from 1 (from 11 with "bbattlegroupten:") up to 97, or 98
  // when none is free; the listed live units get it. Returns the group, or -1 when refused.
  int AssignFreeGroup(std::span<const uint32_t> unitIds, int group);

  // ---- Orders of the selection (selection_orders.cpp) ----
  // Every command goes out through CGameCommand::Post, sent to the peers: the selection changes
  // no unit itself.
  //
  // Orders every selected unit: kind 250 stops them; any other kind first posts the edited order
  // settings that differ, then the order (or, with `settingsOnly`, the speed confirmation) and,
  // for a `speed` above 0, the intensity that moves the unit at that speed. `keepFormation` keeps
  // each unit's offset from the first (units of branch 1 all go to the target).
  void OrderSelectedUnits(int kind, uint32_t targetHex, bool keepFormation, uint32_t targetUnitId, bool settingsOnly,
                          uint8_t orderByte, int32_t speed);
  // A route laid out for the next order (route_editing.cpp; drawn from the map view's
  // PendingWaypoints): with a selection, the first waypoint starts the route at the lead unit's hex
  // (its carrier's when carried) and each further one fixes the hex that followed the pointer,
  // until the route holds kMostRouteWaypoints; the next order the selection gets walks through
  // them (OrderSelectedUnits posts them after each unit's order). Ending the selection, the modes or
  // giving the order ends the route.
  void AddRouteWaypoint(uint32_t hex);
  // Ranks the region's live units of the type that stand on hexes the region owns (unit_type_ranking.cpp):
  // counts them, and picks the weakest free one, the strongest one in the reserve, the weakest
  // tagged one and the weakest of all that are neither held back nor tagged; between units of
  // about the same strength the hex decides (its development, then its terrain value). Nothing for
  // type 0; everything found before is cleared first.
  void RankUnitsOfType(int region, int unitType);
  // The fixed waypoints of the route laid out (none when no route is laid out).
  std::vector<uint32_t> RouteVia() const;
  void EndRouteEditing();
  // Lets go of the units carried in the stack after `unitId` that still have strength: byte 43 :=
  // 255 (351), then order kinds 0x4000000 (337). A stack whose links run in a circle is walked once.
  void ReleaseCarriedUnits(uint32_t unitId);
  // Kind 0: the bits `index` of the order mask on or off; else setting `index` (0..15) := value
  // (0..3). The selection gets the changed settings at once.
  void SetOrderSetting(int kind, int index, int value);
  // Bit `bit` (0..7) of order byte 3 on or off; the selection gets it at once.
  void SetOrderFlag(int bit, bool on);
  // The local region's default order settings and mask become the edited ones, and back.
  void LoadDefaultOrders();
  void SaveDefaultOrders();
  // The edited settings and mask go to every unit of the local region that is free to take them.
  void ApplyOrdersToAllUnits();
  // The game state's selected hex (the view centre), packed; 0 for none.
  uint32_t SelectedHex() const;
  // Forgets the selected hex, its placed unit, region and theatre, and the hovered hex.
  void ClearHexSelection();

  // ---- Map clicks and map orders (map_clicks.cpp) ----
  // A click never acts on hex 0 (no hex: off a map that does not wrap): it posts nothing.
  //
  // A screen action starts a map command waiting for its hex (1..7; 0 ends it); the selection goes.
  void SetMapTargetingMode(int mode);
  // A click on the map while a targeting mode is on completes its command.
  void HandleMapClick(uint32_t hex);
  // A left click or a band released on the map at the pointer (x, y): the player's units on the
  // selected hex or under the band are selected, or offered in "POPUPMENUMAPU", whose pick selects.
  // popupMode -1 decides by Ctrl, Shift and the settings, 0 may open the popup, 1 never does.
  void SelectUnitsAtCursor(int popupMode, int x, int y);
  // A right click with units selected orders them to the hex: kind -1 is the default order (a move,
  // or an attack on the enemy there); Shift sends every unit to the hex itself, else each keeps its
  // offset from the first. The selection is cleared after the order. An order type aimed at a unit
  // opens the target popup "POPUPMENUMAPT" (parameter: the kind) instead when the hex offers a
  // choice: two or more enemies (a structure at the centre counting when the order may aim at one)
  // for an order that needs a unit, any unit not an enemy for one that does not; the selection then
  // stays. Without a choice, an order that needs a unit aims at the one enemy there (or at none),
  // and one that does not becomes a plain move.
  void OrderSelectionAtHex(int kind, uint32_t hex);
  // Targeting mode 4: the player's hotspot on the hex, unless it has one there.
  void AddPlayerHotspot(CWorld& world, uint32_t hex);
  // Targeting mode 7: the player's nearest free unit of the dispatch type goes to the hex.
  void DispatchNearestFreeUnit(CWorld& world, uint32_t hex);
  // The map popups at a screen point, when a hex is selected.
  void OpenMapPopupMenu(int x, int y);
  void OpenMapObjectPopup(int x, int y);
  // The hover list: every visible unit of the selected hex (any owner, any category) when one of
  // them stands free (live, not placed, not carried); else empty.
  void CollectHexUnits();
  // The next unit after `unitId` in the unit list (forward, or backward) that matches it: live, the
  // same owner, the same type (or any type of the shared-type flag 0x40 when its type has it), on a
  // hex or carried by a unit on one. The map selects and centres on its hex and, for a structure,
  // picks it. Nothing happens when no other unit matches.
  void CycleToNextUnit(uint32_t unitId, bool forward);
  // A left click on the map in the placement pointer mode (map_unit_placement.cpp): a line type
  // starts or ends its line; any other type is placed on the selected hex (PlaceUnitByCommand) when
  // it may stand there. Unless "brepeatplace:" is on, a placement (or a finished line) ends the
  // pointer mode.
  void OnMapBoxPlaceUnit();
  // Starts placing units of a type from the reserve: the selection goes and the map pointer places
  // the type at the next click. The unit types carry no variant weights, so the first variant is
  // placed (variant 0).
  void BeginUnitPlacement(int32_t unitType);
  // Places one unit of the chosen type at the selected hex: a line type starts its line, or ends it
  // and lays its links; in the map editor the unit stands there at once for the owner of the hex's
  // region; in a game command 288 places it on every machine. Then status news 133 for the local
  // region and, unless "bsoundmutestatus:" is on, interface sound 10.
  void PlaceUnitByCommand(float strength);
  // The line being laid in the placement pointer mode: its start, its end at the selected hex.
  HexLinePolyline placementLine;

  // The ids of the player's selectable units on the selected hex (none without a hex).
  std::vector<uint32_t> OwnUnitsOnSelectedHex() const;
  // The cells of the map band's rectangle (map pixels), row by row; none when a corner is off the map.
  std::vector<uint32_t> BandCells() const;

  // Whether a map pointer mode or a targeting mode is on (they live in the GUI manager).
  bool MapPointerMode() const;
  bool MapTargeting() const;
  // Reopens the territory popup (Escape while choosing territory). Stand-in until the territory
  // screens exist: counts the calls.
  void OpenTerritoryPopup(int /*target*/, int /*flag*/) { ++territoryPopupsOpened; }
  // Everything back to its state at program start (the lists emptied, their items freed).
  void Reset();
  // At the start of a game: the binding slots, their list boxes and group counts, the selections,
  // the drafted offers, the hidden department pages and the flagged regions are cleared.
  void ResetInterfaceTables();

  // ---- News in the interface (news_replies.cpp, timed_messages.cpp) ----
  // An item's title is its definition text, its body its composed text.
  // Forgets every reference the controller holds to an item of the local region's list, then
  // unlinks and frees it under the news lock; the game root's screens refresh.
  void DeleteNewsItem(CNewsList* item);
  // Starts a reply of the local region to an item, held in the news popup (newsPopupItem) until sent
  // or dropped: mode 0 to its sender only, 1 to all its recipients and its sender but the local
  // region. The title takes the reply prefix once; the body quotes the item's, the whole cut to
  // kNewsReplyBodyChars. The item becomes the one being answered (newsReplyOriginal).
  void StartNewsReply(CNewsList* item, int mode);
  // Frees the reply the news popup holds while it is unsent, and the popup then holds nothing; a
  // board item it shows stays (the board owns it).
  void DropUnsentNewsReply();
  // Sends the reply held in the news popup to its recipients, frees it, deletes the item it
  // answered and closes the popups. Nothing without a reply.
  void SendNewsReply();
  // Chooses the timed message among the news board's entries at frame tick `now` (below); true
  // when one is shown.
  bool PollTimedMessages(uint32_t now);
  // Tells the news board which items the five references above hold (NewsBoard::shownItems), under
  // the news lock, so that neither the expiry nor the AI's replies free an item a screen shows. Every
  // change of a reference is published at once.
  void PublishShownNews();

  // ---- Offers being drafted, one per other region (the diplomacy screen's) ----
  // Region 0's draft is the world market's: the loan editor prepares its payments there.
  // The draft for a region number 0..255, or null when none is being drafted.
  CDipOffer* DraftOffer(int region) const;
  // The draft for a region number, made empty when there is none; null outside 0..255.
  CDipOffer* DraftOfferFor(int region);

  // ---- Lobby lists (lobby_lists.cpp) ----
  // The regions a player can pick: every active region whose kinds (3, or 1 for a region outside
  // the scenario while "limitinscenario:" is on) share a bit with the list's filterMask (0: all);
  // filterMask 0x4 leaves out "nonplayable" regions, 0x8 regions with a parent region. Grouped by
  // "continentnum" (a region of continent 16 or above joins group 0, no continent), sorted by the list's
  // sort selector (0 the name, 24 "gdpc", 25 "refpopulation", 26 "techlevel", else the region
  // number; numbers descending, a number of 0 or less not listed). On a client of a network session
  // the rows cannot be picked. The current binding slot's group counts count each group's regions;
  // the result is the number of regions counted, open group or not.
  int32_t FillRegionPickList(Coblistbox& list, bool grouped, bool textRows);
  // Whether the lobby's start may be pressed: a world with player slots, a start not yet under way,
  // and while hosting a network session every network slot in use ready.
  bool CanStartGame() const;
  // The tutorials that have steps and a title, as text rows valued by their number.
  void FillTutorialList(Coblistbox& list);
  // The entries of the map menu `menu` ("MENUMAP" rows of that menu) that apply to the selected hex,
  // in table order, valued by their row: each shows its own row screen when its flag 0x1 is set,
  // else `rowTemplate`; an entry with flag 0x2 cannot be picked. No entry without a selected hex.
  // The popup-menu table (popupMenuRows) gets the listed entries' actions, the other rows none.
  void FillMapMenuList(Coblistbox& list, CHap* rowTemplate, int32_t menu);

  // ---- Unit lists (unit_list_fill.cpp) ----
  // The live units of a hex's chain (with `cell`) or of the group list (without: the units a click
  // gathered, those of the working selection shown on), labelled
  // as the unit lists label them (FormatLabel, full). A unit of another region that the local
  // player does not see is left out under the fog of war, as is a unit of another region than the
  // bound region (when that is not negative). Kinds: 2 placed, 4 carried, else 1; listed when they
  // share a bit with the list's filterMask (0: all; 0x40 also leaves out base-bound units). Buckets: the branch (hex
  // lists: 1, 0, 2, 3 for branches 0..3) or, from the selection, the category; sorted by the list's sort selector (1
  // the label, 4 the position, else the type number). The current binding slot's group counts count each bucket's
  // units; the result is the number of units counted, open group or not.
  int32_t FillUnitList(Coblistbox& list, std::optional<uint32_t> cell, bool grouped, bool textRows);
  // The unit department's list (unit_index_list.cpp): the player's units on the map or bound for it
  // (not carried, not structures, not leaving the reserve, of the bound region), filtered by the
  // list's filterMask (branch, view centre, category, type figure), the active ones (bucket 1) and
  // the others (2); grouped, the selection's units first (0); then, with 0x80, one row per hot-key
  // group in use (from "UNI1_LB2", or a text "[%2d] name"), whose value is the group number. Keeps
  // the groups' unit counts and branches in unitGroups. Returns the units counted.
  int32_t FillUnitIndexList(Coblistbox& list, bool grouped, bool textRows);
  // The reserve's units not ready yet (reserve_unit_list.cpp): units of the bound region (when that
  // is not negative) and of the chosen branch (branchFilter), neither dead nor placed, off the map
  // and being built or refitted (working order word 15 bits 0 and 1), not held back (word 12 bit
  // 29). Group 0 the refitting ones (word 12 bit 31), group 1 the others, each in unit-list order,
  // labelled as the unit lists label them. Kinds: 1, and 2 on the view centre; listed when they
  // share a bit with the list's filterMask (0: all). The current binding slot's group counts count
  // each group's units, and a unit of move flag bit 0 once more in group 0. Returns the units listed,
  // open group or not.
  int32_t FillReserveUnitList(Coblistbox& list, bool grouped, bool textRows);
  // The units aboard a carrier (carried_unit_list.cpp): carried, of full strength or more (1.0),
  // neither dead nor held back, of a type, confirmed off the map (order word 15 bit 0) without a
  // deployment pending (bit 1), of the bound region (when that is not negative). Grouped by their
  // type's class bits (classBits, groups 0..4): listed when those share a bit with the low byte of
  // the list's filterMask, and with filterMask 0x200 only of a type with flag 0x20000 or 0x40000 in
  // its second flag word. A unit is listed and counted in every group its type names, whether the
  // mask shows that group or not; only the groups the mask names show, each under its header.
  // Sorted by the list's sort selector (1 the label, 4 the position, else the type number,
  // largest first). The current binding slot's group counts count each group's units; totalCount
  // (when given) is raised once per unit, activeCount once per unit not in the reserve by its
  // working orders. Keeps a multiple selection. Returns the units counted, open group or not.
  int32_t FillCarriedUnitList(Coblistbox& list, bool grouped, bool textRows, int32_t* activeCount = nullptr,
                              int32_t* totalCount = nullptr);
  // Every unit of the world that is neither carried, placed nor dead, of a type, not being built
  // and of the bound region (when that is not negative), that passes the list's filterMask
  // (offer_unit_list.cpp), in 22 groups by its type's class, sorted and grouped as FillUnitList
  // sorts and groups. Counter B (when given) counts every unit that passed, counter A those of them
  // on the map by their working orders; the current binding slot's group counts count each group.
  // No unit: one row "No units" that cannot be picked. Returns the number of units that passed.
  int32_t FillOfferUnitList(Coblistbox& list, bool grouped, bool textRows, int32_t* counterA, int32_t* counterB);

  // ---- Order type lists (order_type_lists.cpp) ----
  // The named order types that can be given to the working selection: available in the list mode
  // (availability bit 0, or bit 1 in mode 1) and taken by at least one of its live units
  // (UnitMeetsOrderRequirements). A text row each (the order's text, else its name), valued by the
  // order type, in table order; the row of the selection's common order is chosen when no row was.
  // Returns the number of rows.
  int32_t FillOrderTypeList(Coblistbox& list, int mode);
  // The same for the order types given on a hex (HexOrderAllowed), at the cell when given.
  int32_t FillHexOrderTypeList(Coblistbox& list, std::optional<uint32_t> cell);

  // ---- List fillers' row templates ----
  // The screen of that name, looked up once (loaded when it is not yet) and remembered, found or
  // not, for the controller's life.
  CHap* RowTemplate(const std::string& name);

  // The embedded popup screen with its frame, and a second screen of the controller's own.
  std::unique_ptr<CHap> popup;
  std::unique_ptr<Cobbox> popupFrame;
  std::unique_ptr<CHap> secondScreen;
  CLList timers;                // CHapTimer items
  CLList chatLines;             // the chat log's lines
  UnitSelection unitSelection;  // the picked group and the working selection
  CLList secondSelectionList;   // the second selection the unit lists keep
  // The ids of the units shown under the pointer (CollectHexUnits): units, like the selection's, by
  // id, so a unit freed meanwhile is never reached.
  std::vector<uint32_t> hoverList;
  std::unique_ptr<Cobbox> hotKeyObject = std::make_unique<Cobbox>();
  // The list box each binding slot last refreshed (written by the content refresh).
  std::shared_ptr<ListBoxSlots> slotListBoxes = ListBoxSlots::Make();
  // The player's region while the end of day runs (region code 0).
  EndOfDaySnapshot endOfDay;

 private:
  void FreeListItems();

  std::array<std::unique_ptr<CDipOffer>, 256> draftOffers_;
  std::map<std::string, CHap*, std::less<>> rowTemplates_;
};

// The program's interface controller: the one installed (GameInterfaceScope). Code run without one
// (tests, benchmarks and tools that make none) gets one made on first use that is never destroyed,
// so that no destructor of it runs after main.
CGameInterface& GameInterface();

// Installs a controller as the program's for the scope's life; the one installed before comes back
// when it ends.
class GameInterfaceScope {
 public:
  explicit GameInterfaceScope(CGameInterface& controller);
  ~GameInterfaceScope();
  GameInterfaceScope(const GameInterfaceScope&) = delete;
  GameInterfaceScope& operator=(const GameInterfaceScope&) = delete;

 private:
  CGameInterface* previous_;
};
