#pragma once
// The in-game interface controller as the main loop, the window timer, the game speed, the GUI
// manager and the view centre use it. Stand-in: it holds no timed screen calls yet, so a pass over
// them does nothing; the busy and mail flags and the tooltip target are set by the game screens once
// they exist.
#include <cstdint>

class Cobjects;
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
};

// The one interface controller of the program.
CGameInterface& GameInterface();
