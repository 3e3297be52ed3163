#include "screens/game_interface.h"

#include "gui/gui_manager.h"

CGameInterface& GameInterface() {
  static CGameInterface gameInterface;
  return gameInterface;
}

CGameInterface::CGameInterface() = default;

// The lists own their items.
CGameInterface::~CGameInterface() {
  CLListItem::FreeAll(hoverList);
  CLListItem::FreeAll(selectionList);
  CLListItem::FreeAll(groupList);
  CLListItem::FreeAll(timers);
}

void CGameInterface::Reset() {
  CLListItem::FreeAll(hoverList);
  CLListItem::FreeAll(selectionList);
  CLListItem::FreeAll(groupList);
  CLListItem::FreeAll(timers);
  static_cast<GameInterfaceRecord&>(*this) = GameInterfaceRecord{};
}

CGuiManager& CGameInterface::Gui() const { return gui != nullptr ? *gui : GuiManager(); }

Cobjects* CGameInterface::RootObject() const {
  CGuiManager& manager = Gui();
  return manager.gameRoot != nullptr ? manager.gameRoot : manager.currentRoot;
}

bool CGameInterface::MapPointerMode() const { return Gui().pointerModes.placementMode != 0; }
bool CGameInterface::MapTargeting() const { return Gui().pointerModes.targetingMode != 0; }

void CGameInterface::ClearSelection() {
  CLListItem::FreeAll(selectionList);
  CLListItem::FreeAll(groupList);
  selectionActive = false;
}

void CGameInterface::ClearHexSelection() {
  selectedHexCell = hoveredHexCell = nullptr;
  selectedPlacedType = nullptr;
  selectedPlacedUnit = nullptr;
  selectedPlacedKind = 0;
  selectionRegion = selectionTheatre = 0;
}
