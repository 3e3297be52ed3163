// The dispatch of the actions: one entry per action id 0..2,497, a body or none. Each family of
// action ids adds its bodies to the table here; an id without one only runs the exit, asking for
// no refresh.
#include "screens/action_body_entry.h"
#include "screens/camera_actions.h"
#include "screens/console_actions.h"
#include "screens/department_actions.h"
#include "screens/diplomacy_actions.h"
#include "screens/dispatch_table.h"
#include "screens/group_key_actions.h"
#include "screens/guide_actions.h"
#include "screens/interface_actions.h"
#include "screens/listed_unit_actions.h"
#include "screens/map_editor_actions.h"
#include "screens/map_editor_hex_actions.h"
#include "screens/map_order_actions.h"
#include "screens/map_unit_actions.h"
#include "screens/news_offer_actions.h"
#include "screens/object_action.h"
#include "screens/offer_actions.h"
#include "screens/option_actions.h"
#include "screens/program_actions.h"
#include "screens/region_economy_actions.h"
#include "screens/research_actions.h"
#include "screens/save_actions.h"
#include "screens/session_actions.h"
#include "screens/unit_list_actions.h"
#include "screens/unit_name_actions.h"
#include "screens/unit_order_actions.h"

namespace {

// Ids whose body is empty: nothing happens but the exit, and the screens refresh.
void OnlyRefresh(ActionContext&) {}
// A popup menu whose entry was clicked stays open.
void KeepPopupOpen(ActionContext& context) { context.keepPopupOpen = true; }

constexpr BodyEntry kFrameBodies[] = {
    {154, OnlyRefresh},  {520, OnlyRefresh},  {1046, OnlyRefresh}, {1114, OnlyRefresh},
    {1126, OnlyRefresh}, {1182, OnlyRefresh}, {1391, OnlyRefresh}, {1394, OnlyRefresh},
    {1419, OnlyRefresh}, {1879, OnlyRefresh}, {2175, OnlyRefresh}, {159, KeepPopupOpen},
};

}  // namespace

ActionBody FindActionBody(int32_t id) {
  static const auto table = [] {
    const std::span<const BodyEntry> families[] = {
        kFrameBodies,        InterfaceActions(),    ProgramActions(),    OptionActions(),     SessionActionBodies(),
        MapEditorActions(),  MapEditorHexActions(), UnitNameActions(),   GuideActions(),      CameraActions(),
        MapOrderActions(),   ListedUnitActions(),   UnitListActions(),   GroupKeyActions(),   ConsoleActions(),
        RegionEconomyActions(), DiplomacyActions(), DepartmentActions(), ResearchActions(),   SaveActions(),
        MapUnitActions(),    NewsOfferActions(),    UnitOrderActions(),  OfferActions(),
    };
    return BuildDispatchTable<ActionBody, kLastActionId + 1, BodyEntry, &BodyEntry::actionId>(families, "action id");
  }();
  return FindInDispatchTable(table, id);
}
