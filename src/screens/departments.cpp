// Department switching through the tab strips of the game's root screen: "MAINDEPT" (an entry per
// department, its value the department), "SUBDEPTX" (an entry per sub-department, by value) and
// "GAMEDEPT" (the game tabs, value tab + 1). Missing strips or entries are passed over. The open
// department's screen and page hang in the root's "DEPTHOST".
#include <string>

#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/game_interface.h"

namespace {

// The screens' name prefixes by department; the last department has none.
constexpr const char* kScreenPrefixes[CGameInterface::kDepartments] = {"LAN", "PRO", "RES", "TRE", "STA",
                                                                       "OPS", "DEF", "UNI", ""};

constexpr uint32_t kSubDepartmentBlocked = object_state::kHidden | object_state::kDimmed;

Cobjects* FindTab(Cobjects* root, const char* strip, int value) {
  if (root == nullptr) return nullptr;
  Cobjects* tabs = root->FindByName(strip, kUnlimitedDepth);
  return tabs != nullptr ? tabs->FindByValue(value, kUnlimitedDepth, true, 0) : nullptr;
}

// Turns a tab on with notification, so its action runs; a pulsed tab (flags 0x80) turns off again.
void PressTab(Cobjects& tab) {
  tab.SetState(tab.state | object_state::kOn, true);
  if (tab.flags & object_flags::kOffOnRelease) tab.SetState(tab.state & ~object_state::kOn, true);
}

// The cabinet covers the department's page until a page is shown again.
void CloseCabinet(ScreenList& screens) {
  CHap* cabinet = FindHap(screens, "CAB3");
  Cobjects* shownIn = cabinet != nullptr && cabinet->root != nullptr ? cabinet->root->parent : nullptr;
  if (shownIn == nullptr) return;
  shownIn->Invalidate();
  cabinet->root->Unlink();
}

}  // namespace

void CGameInterface::OpenDepartment(int newDepartment, int newSubDepartment, int quiet) {
  if (locked != 0) return;
  CGuiManager& manager = Gui();
  cabinetOpen = 0;
  manager.ScreenSet().InvalidateAll(false);
  if (newDepartment < 0 || newDepartment >= kDepartments) newDepartment = 0;
  department = newDepartment;
  departmentOpen = true;
  departmentsOpened |= 1u << newDepartment;
  if (newDepartment != kUnitDepartment) unitBranchFilter = 0;
  manager.mapView.Relayout();
  if (newSubDepartment >= 0) subDepartment[newDepartment] = newSubDepartment;
  ResetInterfaceModes();
  if (newDepartment != kUnitDepartment) ClearSelection();

  if (quiet != 0) return;
  Cobjects* root = RootObject();
  if (Cobjects* tab = FindTab(root, "MAINDEPT", newDepartment)) {
    if (tab->parent != nullptr) tab->parent->ClearRadioSiblings(false);
    pressingDepartmentTab = true;
    PressTab(*tab);
    pressingDepartmentTab = false;
  }
  // The screen first: the sub-department strip is on it.
  ShowDepartmentScreens();
  if (newSubDepartment != 0) {
    Cobjects* tab = FindTab(root, "SUBDEPTX", subDepartment[newDepartment]);
    if (tab != nullptr && !(tab->state & kSubDepartmentBlocked)) PressTab(*tab);
  }
}

std::string CGameInterface::DepartmentScreenName(int department) {
  if (department < 0 || department >= kDepartments || *kScreenPrefixes[department] == 0) return {};
  return std::string(kScreenPrefixes[department]) + "1";
}

std::string CGameInterface::DepartmentPageName(int department, int page) {
  if (department < 0 || department >= kDepartments || *kScreenPrefixes[department] == 0) return {};
  return std::string(kScreenPrefixes[department]) + "2_" + std::to_string(page);
}

void CGameInterface::PickDepartmentTab(int newDepartment) {
  if (newDepartment == department && DepartmentScreenShown()) {
    HideDepartmentScreens();
    return;
  }
  OpenDepartment(newDepartment, -1, 0);
}

namespace {

Cobjects* DepartmentHost(const CGameInterface& ui) {
  Cobjects* root = ui.RootObject();
  return root != nullptr ? root->FindByName("DEPTHOST", kUnlimitedDepth) : nullptr;
}

}  // namespace

bool CGameInterface::DepartmentScreenShown() const {
  const Cobjects* host = DepartmentHost(*this);
  return host != nullptr && host->FirstChild() != nullptr;
}

void CGameInterface::HideDepartmentScreens() {
  Cobjects* host = DepartmentHost(*this);
  if (host == nullptr) return;
  // Only screens hang here; they keep their trees for the next opening.
  while (Cobjects* shown = host->FirstChild()) shown->Unlink();
  host->Invalidate();
}

void CGameInterface::ShowDepartmentScreens() {
  Cobjects* host = DepartmentHost(*this);
  const std::string name = DepartmentScreenName(department);
  if (host == nullptr || name.empty()) return;
  ScreenList& screens = Gui().ScreenSet();
  const BindingValue keep = BindingValue::Number(kKeepRootValue);
  CHap* shown = OpenHap(screens, name, BindingValue::Number(department), host, keep, 0);
  if (shown == nullptr || shown->root == nullptr) return;
  const int page = subDepartment[static_cast<size_t>(department)];
  // The page's tab shows lit, whichever way the page came to be shown; lighting it tells nobody.
  if (Cobjects* tab = FindTab(shown->root, "SUBDEPTX", page)) {
    if (tab->parent != nullptr) tab->parent->ClearRadioSiblings(false);
    tab->SetState(tab->state | object_state::kOn, false);
  }
  Cobjects* pageHost = shown->root->FindByName("PAGEHOST", kUnlimitedDepth);
  if (pageHost == nullptr) return;
  OpenHap(screens, DepartmentPageName(department, page), BindingValue::Number(page), pageHost, keep, 0);
  if (cabinetOpen == 0) CloseCabinet(screens);
}

void CGameInterface::SelectGameTab(int tab) {
  gameTab = tab;
  Cobjects* entry = FindTab(RootObject(), "GAMEDEPT", tab + 1);
  if (entry == nullptr) return;
  if (entry->parent != nullptr) entry->parent->ClearRadioSiblings(false);
  entry->SetState(entry->state | object_state::kOn, true);
}
