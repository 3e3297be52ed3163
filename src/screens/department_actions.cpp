#include "screens/department_actions.h"
#include "screens/panel_services.h"

#include <algorithm>
#include <utility>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/working_copy_read.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace code = command_code;

constexpr int kPanelValueC = 2;
constexpr int32_t kLastPanelValueC = 4;
constexpr int kCabinetSound = 9;
constexpr float kDefaultVolume = -1.0f;
constexpr int kProcurementBytes = 4;
// The procurement bytes hold a slide bar's value in fiftieths.
constexpr int32_t kProcurementScale = 50;
constexpr int32_t kStateByteGroups = 10;

int32_t CheckedArg(const ActionContext& c) { return c.Checked() ? 1 : 0; }

// The local region's, or the bound region's (the local one when the screen binds none).
template <typename Read>
auto LocalWorking(ActionContext& c, Read read) {
  return ReadWorkingCopy(*c.world.localRegion, read);
}
template <typename Read>
auto BoundWorking(ActionContext& c, Read read) {
  return ReadWorkingCopy(c.boundRegion != nullptr ? *c.boundRegion : *c.world.localRegion, read);
}

// 135: the third panel value steps through 0..4, round.
void CyclePanelValue(ActionContext& c) {
  int32_t value = static_cast<int32_t>(c.ui.panelValues[kPanelValueC]) + (c.boundNumber != 0 ? 1 : -1);
  if (value < 0) value = kLastPanelValueC;
  if (value > kLastPanelValueC) value = 0;
  c.ui.panelValues[kPanelValueC] = static_cast<uint32_t>(value);
}

// 210: obUdef names department (tens) and sub-department (units).
void OpenByCode(ActionContext& c) { c.ui.OpenDepartment(c.object.udef / 10, c.object.udef % 10, 0); }
void OpenWithRemembered(ActionContext& c) { c.ui.OpenDepartment(c.object.udef, -1, 0); }
void OpenSubDepartment(ActionContext& c) { c.ui.OpenDepartment(c.ui.department, c.object.udef, 0); }

void SetPanelMode(ActionContext& c) { c.ui.panelMode = static_cast<uint32_t>(c.object.udef); }
void SetPanelChoice(ActionContext& c) { c.ui.panelChoice = static_cast<uint32_t>(c.object.udef); }
void TogglePanel(ActionContext& c) { c.ui.panelToggle = c.ui.panelToggle == 0 ? 1 : 0; }
void SetPlacedKind(ActionContext& c) {
  c.ui.selectedPlacedKind = std::clamp(c.object.udef, 0, 6);
  c.ui.selectedPlacedType = nullptr;
  c.ui.selectedPlacedUnit = nullptr;
}

// 579: the cabinet panel opens in the game tab's third place; the sub-department tabs go off.
void OpenCabinet(ActionContext& c) {
  Cobjects* root = c.ui.RootObject();
  if (root == nullptr) return;
  if (Cobjects* tabs = root->FindByName("SUBDEPTX", kUnlimitedDepth)) tabs->ClearRadioSiblings(true);
  Cobjects* place = root->FindByName("GAM_B3", kUnlimitedDepth);
  if (CHap* cabinet = FindHap(c.ui.Gui().ScreenSet(), "CAB3")) {
    cabinet->callerWord = 0;
    cabinet->Open(0, place);
  }
  c.ui.cabinetOpen = 1;
}

// 581 / 582: bit SlotValue of the open page's row bits.
template <bool Set>
void PageRowBit(ActionContext& c) {
  const int32_t bit = c.slotValue.NumberOr(0);
  if (bit <= 0 || bit >= 32 || c.world.localRegion == nullptr) return;
  const int page = GetDepartmentPage(c.ui.department);
  uint32_t word = LocalWorking(c, [&](const RegionState& s) { return s.settingRows[page].orders; });
  word = Set ? word | (1u << bit) : word & ~(1u << bit);
  PostLocalCommand(c.world, code::kSetCabinetWord12, {.a1 = page, .a2 = static_cast<int32_t>(word)});
}

// 584: option bit obUdef of the open page, while a department is open.
void PageOption(ActionContext& c) {
  if (c.ui.department < 1 || c.ui.department > 8 || c.object.udef < 0 || c.object.udef >= 32) return;
  c.ui.Gui().PlayUiSound(kCabinetSound, kDefaultVolume);
  PostLocalCommand(
      c.world, code::kSetCabinetWord8Bits,
      {.a1 = GetDepartmentPage(c.ui.department), .a2 = static_cast<int32_t>(1u << c.object.udef), .a3 = CheckedArg(c)});
}

// 1749: option bit SlotValue of the first page.
void FirstPageOption(ActionContext& c) {
  const int32_t bit = c.slotValue.NumberOr(0);
  if (bit < 0 || bit >= 32) return;
  c.ui.Gui().PlayUiSound(kCabinetSound, kDefaultVolume);
  PostLocalCommand(c.world, code::kSetCabinetWord8Bits,
                   {.a1 = 0, .a2 = static_cast<int32_t>(1u << bit), .a3 = CheckedArg(c)});
}

// 586: a checked box shows the open page, an unchecked one hides it.
void ShowPage(ActionContext& c) {
  const uint8_t bit = static_cast<uint8_t>(1u << GetDepartmentPage(c.ui.department));
  c.ui.hiddenPages = c.Checked() ? c.ui.hiddenPages & ~bit : c.ui.hiddenPages | bit;
}

// 1384 / 1385: bit obUdef of reserve byte 288 or 289 follows the check box, the other kept.
template <bool Second>
void ReserveBit(ActionContext& c) {
  if (c.object.udef < 0 || c.object.udef >= 8 || c.world.localRegion == nullptr) return;
  auto [first, second] = BoundWorking(c, [](const RegionState& s) { return std::pair{s.byte288, s.byte289}; });
  uint8_t& changed = Second ? second : first;
  const auto bit = static_cast<uint8_t>(1u << c.object.udef);
  changed = c.Checked() ? changed | bit : changed & ~bit;
  PostLocalCommand(c.world, code::kSetReserveBytes, {.a1 = first, .a2 = second});
}

// 1386 / 1387: procurement byte 284+obUdef (or 280+obUdef) takes the value in fiftieths.
template <bool FirstByte>
void ProcurementByte(ActionContext& c) {
  const int32_t k = c.object.udef;
  if (k < 0 || k >= kProcurementBytes || c.world.localRegion == nullptr) return;
  auto [low, high] = BoundWorking(c, [&](const RegionState& s) { return std::pair{s.bytes280[k], s.bytes284[k]}; });
  const int32_t value = c.object.GetValue() * kProcurementScale;
  PostLocalCommand(c.world, code::kSetProcurementBytes,
                   {.a1 = k, .a2 = FirstByte ? value : low, .a3 = FirstByte ? high : value});
}

// 1415: one satellite launch more or fewer of the slot's kind; 1418: the slot's news flag.
void SatelliteCount(ActionContext& c) {
  PostLocalCommand(c.world, code::kAddToStateByte,
                   {.a1 = c.slotValue.NumberOr(0) % kStateByteGroups, .a2 = c.object.udef != 0 ? 1 : -1});
}
void NewsFlag(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetNewsFlag, {.a1 = c.slotValue.NumberOr(0) % kStateByteGroups});
}

constexpr BodyEntry kDepartmentBodies[] = {
    {135, CyclePanelValue},
    {210, OpenByCode},
    {1659, OpenWithRemembered},
    {1660, OpenSubDepartment},
    {400, SetPanelMode},
    {1404, SetPanelChoice},
    {1058, TogglePanel},
    {309, SetPlacedKind},
    {579, OpenCabinet},
    {581, PageRowBit<true>},
    {582, PageRowBit<false>},
    {584, PageOption},
    {1749, FirstPageOption},
    {586, ShowPage},
    {1384, ReserveBit<false>},
    {1385, ReserveBit<true>},
    {1386, ProcurementByte<false>},
    {1387, ProcurementByte<true>},
    {1415, SatelliteCount},
    {1418, NewsFlag},
};

}  // namespace

std::span<const BodyEntry> DepartmentActions() { return kDepartmentBodies; }
