// Marks that read no region: the binding slot's selection, the bound number, the second selection
// of units, the player's options and the session's rules, and fixed texts of the localised lists.
#include "screens/panel_mark_display_cases.h"

#include <algorithm>

#include "data/game_options.h"
#include "data/intrusive_list.h"
#include "data/localized_texts.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "mapview/map_view.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "screens/screen_map_view.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

// 2268: hidden; dimmed for the bound number 0.
void HiddenDimmedForZero(DisplayCall& call) {
  call.visible = false;
  call.dimmed = BoundNumber(call) == 0;
}

// 1907
void ShownForZero(DisplayCall& call) { call.visible = BoundNumber(call) == 0; }

// 1988
void PictureOfValue(DisplayCall& call) { ShowFrame(call, BoundNumber(call)); }

// 2186
void Zero(DisplayCall& call) { call.HandInteger(0); }

// 2137
void ShownWithSlotRow(DisplayCall& call) { call.visible = call.sources.ownSlotFlag != 0; }

// 1999: shown while the binding slot holds a value.
void ShownWithSlotValue(DisplayCall& call) {
  const BindingValue& value = call.context.ui.slotValues[static_cast<size_t>(call.sources.slot)];
  call.visible = value.IsReference() || value.NumberOr(0) != 0;
}

// 2384, 2386, 2387, 2388, 2390, 2391: dimmed unless the slot's list has a current row.
void DimmedWithoutListRow(DisplayCall& call) {
  const Coblistbox* list = call.sources.ownSlotList;
  call.dimmed = list == nullptr || list->currentRow == nullptr;
}

// 2385, 2389: dimmed unless the slot's list has a group open.
void DimmedWithoutOpenGroup(DisplayCall& call) {
  const Coblistbox* list = call.sources.ownSlotList;
  call.dimmed = list == nullptr || !list->GroupOpen();
}

int SecondSelectionCount(const DisplayCall& call) { return call.context.ui.secondSelectionList.count; }

// 1895, 1896
void ShownWithSecondSelection(DisplayCall& call) { call.visible = SecondSelectionCount(call) > 0; }
// 2457
void CheckedWithSecondSelection(DisplayCall& call) { call.checked = SecondSelectionCount(call) > 0; }

// Formation moves take Shift unless "bformationmoveshift:" says otherwise.
bool FormationShift(const DisplayCall& call) {
  return call.sources.shiftHeld != IsOn(Options(), player_option::kFormationMoveShift);
}

// 1921: one selected unit shows it; several show it unless the formation key is down.
void FormationMoveMark(DisplayCall& call) {
  const int count = SecondSelectionCount(call);
  call.visible = count == 1 || (count > 1 && !FormationShift(call));
}

// 2035
void FormationSpeedMark(DisplayCall& call) {
  call.checked = IsOn(Options(), player_option::kFormationMoveSpeed);
  call.visible = !FormationShift(call);
}

// 1914
void PauseOnEventMark(DisplayCall& call) { call.visible = IsOn(Options(), player_option::kPauseOnEvent); }

// 2012, 2013: saved games in the program's folder (0) or the "SaveGame Path" setting's (above 0).
void SavesInProgramFolder(DisplayCall& call) { call.checked = Options().saveGameLocation == 0; }
void SavesInSettingFolder(DisplayCall& call) { call.visible = Options().saveGameLocation > 0; }

const SessionSettings& Session(const DisplayCall& call) { return call.context.world.sessionSettings; }

// 1912
void LimitInScenarioMark(DisplayCall& call) {
  call.visible = (Session(call).optionFlags & session_options::kLimitInScenario) != 0;
}

// 1994, 2495, 2497: setup switches, 2495 and 2497 checked while the switch is off.
template <uint32_t Bit, bool Negated>
void SetupSwitch(DisplayCall& call) {
  call.checked = ((Session(call).setupFlags & Bit) != 0) != Negated;
}

bool MaySetRules(const DisplayCall& call) {
  const NetworkRole& net = call.context.world.Net();
  return !net.multiplayer || net.isHost;
}

// 1929: BV 1 shows to the players who do not set the rules, others to the one who does.
void HostOnlyMark(DisplayCall& call) { call.visible = MaySetRules(call) != (BoundNumber(call) == 1); }

const std::string& HotRelations(int64_t index) { return LocalizedEntry(LocalTexts().hotrelations, index); }

// 1955, 1985: the session's relations effect and random-event setting by name.
template <uint8_t SessionSettingsRecord::*Setting>
void SessionChoiceName(DisplayCall& call) {
  call.HandText(HotRelations(Session(call).*Setting));
}

// 1956, 1984
void HotRelationsOfValue(DisplayCall& call) { call.HandText(HotRelations(BoundNumber(call))); }

// 1957: the relations effect's selector, for the player who sets the rules.
void RelationsEffectSelector(DisplayCall& call) {
  const uint8_t setting = Session(call).relationsEffect;
  call.visible = MaySetRules(call);
  call.object.groupValue = setting;
  ShowFrame(call, setting);
  ShowToolTip(call, HotRelations(setting));
}

// 1986
void RandomEventsSelector(DisplayCall& call) { call.object.groupValue = Session(call).randomEvents; }

// 2084
void DepartmentName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().departments, call.context.ui.department));
}

// 2491, 2492: the player's news threshold "showlevels:" of kind BV as a level: 4 for none, else a
// step per 11 up to 3.
int NewsLevel(const DisplayCall& call) {
  const auto& levels = Options().showLevels;
  const int32_t kind = BoundNumber(call);
  if (kind < 0 || static_cast<size_t>(kind) >= levels.size()) return 4;
  const int32_t value = levels[static_cast<size_t>(kind)];
  return value > 0 ? std::min(value / 11, 3) : 4;
}
void NewsLevelValue(DisplayCall& call) { ShowValue(call, NewsLevel(call)); }
void NewsLevelText(DisplayCall& call) { call.HandText(LocalizedEntry(LocalTexts().levelword, NewsLevel(call))); }

// 2074, 2075: the interface switch of the bound number (at most 99).
uint8_t InterfaceSwitch(const DisplayCall& call) {
  const int32_t index = std::clamp(BoundNumber(call), 0, GameInterfaceRecord::kSlotFlags - 1);
  return call.context.ui.slotFlags[static_cast<size_t>(index)];
}
void InterfaceSwitchChecked(DisplayCall& call) { call.checked = InterfaceSwitch(call) != 0; }
void InterfaceSwitchShown(DisplayCall& call) { call.visible = InterfaceSwitch(call) != 0; }

// 2066: the selected product as the object's value.
void SelectedProduct(DisplayCall& call) { ShowValue(call, call.context.ui.selectedProduct); }

// 2116: the zoom of the map view that shows the screen.
void MapZoom(DisplayCall& call) { call.HandFloat(MapViewOf(call.context.refreshed).View().zoom); }

// 2143: checked while the object's screen is left out of invalidation.
void ScreenExemptMark(DisplayCall& call) {
  call.checked = (call.context.owner.hapFlags & hap_flags::kInvalidateExempt) != 0;
}

// 2095: shown while the news board has a timed message to show at this frame.
void TimedMessageMark(DisplayCall& call) {
  call.visible = call.context.ui.PollTimedMessages(call.context.ui.Gui().frameTick);
}

constexpr CaseEntry kCases[] = {
    {1902, AlwaysHidden},
    {1904, AlwaysHidden},
    {2076, AlwaysHidden},
    {2109, AlwaysHidden},
    {2274, AlwaysHidden},
    {2311, AlwaysHidden},
    {2343, AlwaysHidden},
    {2507, AlwaysHidden},
    {2268, HiddenDimmedForZero},
    {1907, ShownForZero},
    {1988, PictureOfValue},
    {2186, Zero},
    {1892, DimmedWithoutPick},
    {1893, DimmedWithoutPick},
    {1894, DimmedWithoutPick},
    {1897, DimmedWithoutPick},
    {1932, DimmedWithoutPick},
    {1979, DimmedWithoutPick},
    {2136, DimmedWithoutPick},
    {2137, ShownWithSlotRow},
    {1999, ShownWithSlotValue},
    {2384, DimmedWithoutListRow},
    {2386, DimmedWithoutListRow},
    {2387, DimmedWithoutListRow},
    {2388, DimmedWithoutListRow},
    {2390, DimmedWithoutListRow},
    {2391, DimmedWithoutListRow},
    {2385, DimmedWithoutOpenGroup},
    {2389, DimmedWithoutOpenGroup},
    {1895, ShownWithSecondSelection},
    {1896, ShownWithSecondSelection},
    {2457, CheckedWithSecondSelection},
    {1921, FormationMoveMark},
    {2035, FormationSpeedMark},
    {1914, PauseOnEventMark},
    {2012, SavesInProgramFolder},
    {2013, SavesInSettingFolder},
    {1912, LimitInScenarioMark},
    {1994, SetupSwitch<session_setup::kNoUnits, false>},
    {2495, SetupSwitch<session_setup::kDipUnitReal, true>},
    {2497, SetupSwitch<session_setup::kNoElecSale, true>},
    {1929, HostOnlyMark},
    {1955, SessionChoiceName<&SessionSettingsRecord::relationsEffect>},
    {1985, SessionChoiceName<&SessionSettingsRecord::randomEvents>},
    {1956, HotRelationsOfValue},
    {1984, HotRelationsOfValue},
    {1957, RelationsEffectSelector},
    {1986, RandomEventsSelector},
    {1987, BoundListEntry<&LocalizedTexts::lobbyheader>},
    {1936, FixedListEntry<&LocalizedTexts::uitext, 12>},
    {2180, FixedListEntry<&LocalizedTexts::cilevel, 0>},
    {2084, DepartmentName},
    {2491, NewsLevelValue},
    {2492, NewsLevelText},
    {2074, InterfaceSwitchChecked},
    {2075, InterfaceSwitchShown},
    {2066, SelectedProduct},
    {2095, TimedMessageMark},
    {2143, ScreenExemptMark},
    {2116, MapZoom},
};

}  // namespace

std::span<const CaseEntry> PanelMarkDisplayCases() { return kCases; }
