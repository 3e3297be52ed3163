/*
 * Manages the life, lookup and resetting of the controller that the game screens share.
 * GameInterface() hands out the controller a GameInterfaceScope installed last, or makes one when
 * none is. The GUI manager, world and network accessors prefer the controller's own pointers and
 * fall back to the program's objects. Reset puts back the whole record, while ResetInterfaceTables
 * clears only a chosen set of fields. Draft offers and row templates are made or looked up on
 * first demand and then kept.
 */
#include "screens/game_interface.h"

#include "gui/gui_manager.h"
#include "gui/hap_files.h"
#include "gui/screen.h"
#include "net/net_stage.h"
#include "regions/dip_offer.h"
#include "world/world_instance.h"

namespace {

// Returns a reference to the pointer itself, so the accessor and the scopes read and replace the
// same slot.
CGameInterface*& Installed() {
  static CGameInterface* installed = nullptr;
  return installed;
}

constexpr int32_t kPopupFrameStyle = 1;

}  // namespace

CGameInterface& GameInterface() {
  CGameInterface*& installed = Installed();
  if (installed == nullptr) installed = new CGameInterface();  // never destroyed: see the header
  return *installed;
}

// Scopes must end in the reverse order of their making, since each one puts back the pointer it
// found.
GameInterfaceScope::GameInterfaceScope(CGameInterface& controller) : previous_(Installed()) {
  Installed() = &controller;
}

GameInterfaceScope::~GameInterfaceScope() { Installed() = previous_; }

CGameInterface::CGameInterface(ScreenList* screens) {
  ScreenList& list = screens != nullptr ? *screens : Screens();
  popup = std::make_unique<CHap>(list);
  popupFrame = std::make_unique<Cobbox>();
  popupFrame->style = kPopupFrameStyle;
  popupFrame->state = object_state::kNeedsRedraw;
  secondScreen = std::make_unique<CHap>(list);
}

CGameInterface::~CGameInterface() {
  FreeListItems();
  CLListItem::FreeAll(timers);
  // The members go in reverse order of construction: the second screen, the frame, the popup.
  secondScreen.reset();
  popupFrame.reset();
  popup.reset();
}

// Leaves the timers alone; the destructor and Reset free those themselves.
void CGameInterface::FreeListItems() {
  hoverList.clear();
  CLListItem::FreeAll(secondSelectionList);
  unitSelection = UnitSelection();
  CLListItem::FreeAll(chatLines);
}

void CGameInterface::Reset() {
  FreeListItems();
  CLListItem::FreeAll(timers);
  // Assigns the base part only: the gui, world and net pointers, the popup screens and the other
  // members of the derived class keep their values.
  static_cast<GameInterfaceRecord&>(*this) = GameInterfaceRecord{};
  slotListBoxes->Clear();
  endOfDay.Reset();
  for (auto& offer : draftOffers_) offer.reset();
  rowTemplates_.clear();
  placementLine = HexLinePolyline{};
}

// Unlike Reset, this keeps the timers, the chat lines, the row templates and record fields such as
// focusRegion.
void CGameInterface::ResetInterfaceTables() {
  slotValues.fill(BindingValue());
  slotWords.fill(0);
  slotHasRow.fill(0);
  slotListBoxes->Clear();
  for (auto& counts : groupCounts) counts.fill(0);
  productionCounts.fill(0);
  // The key goes with the counts: left standing, it would vouch for the zeros just written.
  productionCountKey = {};
  currentBindingSlot = 0;
  boundValueCopy = screenParamCopy = BindingValue();
  ClearSelection();
  CLListItem::FreeAll(secondSelectionList);
  ClearHexSelection();
  selectedValue = BindingValue();
  secondUnitType = nullptr;
  hoveredUnit = nullptr;
  endOfDay.Reset();
  for (auto& offer : draftOffers_) offer.reset();
  // The player's marks on the departments and regions are the game's.
  hiddenPages = 0;
  flaggedRegions = RegionSet{};
  // A game opens its department pages at their first views.
  quickFilterIndex = defenceViewMode = researchViewMode = stateDetailPage = 0;
}

CGuiManager& CGameInterface::Gui() const { return gui != nullptr ? *gui : GuiManager(); }
CWorld& CGameInterface::TheWorld() const { return world != nullptr ? *world : World(); }
CNetStage& CGameInterface::Net() const { return net != nullptr ? *net : NetStage(); }

Cobjects* CGameInterface::RootObject() const {
  CGuiManager& manager = Gui();
  return manager.gameRoot != nullptr ? manager.gameRoot : manager.currentRoot;
}

bool CGameInterface::MapPointerMode() const { return Gui().pointerModes.placementMode != 0; }
bool CGameInterface::MapTargeting() const { return Gui().pointerModes.targetingMode != 0; }

void CGameInterface::ClearHexSelection() {
  selectedHexCell = hoveredHexCell = nullptr;
  selectedPlacedType = nullptr;
  selectedPlacedUnit = nullptr;
  selectedPlacedKind = 0;
  selectionRegion = selectionTheatre = 0;
}

CDipOffer* CGameInterface::DraftOffer(int region) const {
  return region >= 0 && region < static_cast<int>(draftOffers_.size()) ? draftOffers_[static_cast<size_t>(region)].get()
                                                                       : nullptr;
}

// With 256 entries, region 255 gets a draft and 256 gets null. The controller keeps ownership, so
// the pointer dies at either reset.
CDipOffer* CGameInterface::DraftOfferFor(int region) {
  if (region < 0 || region >= static_cast<int>(draftOffers_.size())) return nullptr;
  std::unique_ptr<CDipOffer>& offer = draftOffers_[static_cast<size_t>(region)];
  if (offer == nullptr) offer = std::make_unique<CDipOffer>();
  return offer.get();
}

CHap* CGameInterface::RowTemplate(const std::string& name) {
  const auto known = rowTemplates_.find(name);
  if (known != rowTemplates_.end()) return known->second;
  CHap* screen = FindHap(Gui().ScreenSet(), name);
  // A failed lookup is stored as null too, so that name is not searched for again until Reset
  // empties the map.
  rowTemplates_.emplace(name, screen);
  return screen;
}
