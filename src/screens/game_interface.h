#pragma once
// The in-game interface controller as the main loop, the window timer, the game speed, the GUI
// manager and the view centre use it. Stand-in: it holds no timed screen calls yet, so a pass over
// them does nothing; the busy and mail flags, the tooltip target, the tutorial's hold on clicks and
// the map pointer modes are set by the game screens once they exist.
#include <cstdint>
#include <memory>

#include "gui/ob_box.h"

class CHap;
class CTutorial;
class CUnitList;
struct HexCell;
struct UnitType;

class CGameInterface {
 public:
  void RunHapTimers() { ++timerPasses; }
  unsigned timerPasses = 0;
  bool inGame = false;  // a game runs on the in-game screens (speed changes are posted as commands)
  bool paused = false;  // the last speed chosen was 0
  bool busy = false;         // popups are refused while set
  bool mailWaiting = false;  // unread mail: the mail notice opens "EMAIL"
  Cobjects* toolTipTarget = nullptr;
  float displayMultiplier = 1.0f;  // 365 shows yearly values ("dayannual:")
  bool refresh = false;            // the game screens re-read their values

  // While the tutorial runs, a click only passes when it is the one its current step waits for;
  // the GUI manager sets clickMatched for such a click and then moves to the step's next one.
  bool tutorialActive = false;
  CTutorial* tutorialStep = nullptr;
  bool tutorialClickMatched = false;

  // Modes that Escape ends before anything else.
  bool territorySelection = false;
  bool mapPointerMode = false;
  bool mapTargeting = false;
  // Escape while choosing territory: reopens the territory popup. Stand-in: counts the calls.
  void OpenTerritoryPopup(int /*target*/, int /*flag*/) { ++territoryPopupsOpened; }
  void CancelMapPointerMode() { mapPointerMode = false; }
  void CancelMapTargeting() { mapTargeting = false; }
  int territoryPopupsOpened = 0;

  // Hot keys run as actions of the hot-key screen on this hidden object (the screens set the
  // screen; with none a hot key does nothing).
  std::unique_ptr<Cobbox> hotKeyObject = std::make_unique<Cobbox>();
  CHap* hotKeyScreen = nullptr;

  // The region popup the tutorial shows (its texts are the regions' to fill); Escape closes it.
  int32_t pendingPopupValues[2] = {};

  // The hex selection: the cell at the view centre, the cell the map box centres on, the structure
  // picked on the selected cell with its type and position byte, and the region and theatre the
  // selection belongs to.
  HexCell* selectedCell = nullptr;
  HexCell* secondCell = nullptr;
  const UnitType* selectedUnitType = nullptr;
  CUnitList* selectedStructure = nullptr;
  int selectedStructurePosition = 0;
  int selectionRegion = 0;
  int selectionTheatre = 0;

  // Departments of the in-game screens (4 is the title bar's): the open one, whether it shows, and
  // which have been opened in this game (bit per department). Stand-in: the department screens do
  // not exist yet, so selecting a tab or opening a department only records it.
  int department = 0;
  bool departmentOpen = false;
  uint32_t departmentsOpened = 0;
  int currentTab = 0;
  void SelectGameTab(int tab) { currentTab = tab; }
  void OpenDepartment(int number, int /*page*/, int /*flag*/) {
    department = number;
    departmentOpen = true;
  }

  // Empties the hex selection.
  void ClearSelection();
  // Ends every map mode the player was in (territory choice, pointer and targeting modes).
  void ResetInterfaceModes();
};

// The one interface controller of the program.
CGameInterface& GameInterface();
