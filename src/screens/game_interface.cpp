#include "screens/game_interface.h"

CGameInterface& GameInterface() {
  static CGameInterface gameInterface;
  return gameInterface;
}

void CGameInterface::ClearSelection() {
  selectedCell = secondCell = nullptr;
  selectedUnitType = nullptr;
  selectedStructure = nullptr;
  selectedStructurePosition = 0;
  selectionRegion = selectionTheatre = 0;
}

void CGameInterface::ResetInterfaceModes() {
  territorySelection = false;
  mapPointerMode = false;
  mapTargeting = false;
}
