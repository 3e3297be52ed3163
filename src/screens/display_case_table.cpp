// The dispatch of the content refresh: one entry per display id 0..2,510, a case or the default.
// Each group of display ids adds its cases to the table here.

#include "mapview/map_view.h"
#include "screens/agreement_list_display_cases.h"
#include "screens/area_setting_display_cases.h"
#include "screens/branch_unit_count_display_cases.h"
#include "screens/budget_display_cases.h"
#include "screens/budget_mark_display_cases.h"
#include "screens/cabinet_display_cases.h"
#include "screens/chat_line_display_cases.h"
#include "screens/defence_list_cases.h"
#include "screens/defence_readiness_display_cases.h"
#include "screens/department_list_cases.h"
#include "screens/department_tab_display_cases.h"
#include "screens/department_word_display_cases.h"
#include "screens/diplomacy_display_cases.h"
#include "screens/dispatch_table.h"
#include "screens/display_call.h"
#include "screens/display_case_entry.h"
#include "screens/economy_bar_display_cases.h"
#include "screens/editor_palette_display_cases.h"
#include "screens/game_end_display_cases.h"
#include "screens/game_interface.h"
#include "screens/game_summary_display_cases.h"
#include "screens/hex_inspector_display_cases.h"
#include "screens/hex_mark_display_cases.h"
#include "screens/hex_occupant_display_cases.h"
#include "screens/hex_panel_display_cases.h"
#include "screens/hex_unit_display_cases.h"
#include "screens/hex_unit_mark_display_cases.h"
#include "screens/hud_display_cases.h"
#include "screens/interface_controller_display_cases.h"
#include "screens/interface_setting_display_cases.h"
#include "screens/interface_view_display_cases.h"
#include "screens/level_histogram_display_cases.h"
#include "screens/list_row_display_cases.h"
#include "screens/loan_display_cases.h"
#include "screens/loan_editor_display_cases.h"
#include "screens/lobby_display_cases.h"
#include "screens/lobby_list_cases.h"
#include "screens/lobby_list_display_cases.h"
#include "screens/lobby_mode_display_cases.h"
#include "screens/map_editor_display_cases.h"
#include "screens/map_menu_display_cases.h"
#include "screens/nested_screen_display_cases.h"
#include "screens/news_category_display_cases.h"
#include "screens/news_item_display_cases.h"
#include "screens/offer_list_display_cases.h"
#include "screens/offer_unit_list_display_cases.h"
#include "screens/option_check_display_cases.h"
#include "screens/panel_mark_display_cases.h"
#include "screens/panel_state_display_cases.h"
#include "screens/panel_switch_display_cases.h"
#include "screens/payment_terms_display_cases.h"
#include "screens/placement_display_cases.h"
#include "screens/product_detail_list_cases.h"
#include "screens/product_display_cases.h"
#include "screens/product_row_display_cases.h"
#include "screens/region_counter_display_cases.h"
#include "screens/region_figure_display_cases.h"
#include "screens/region_flag_display_cases.h"
#include "screens/region_panel_display_cases.h"
#include "screens/region_relation_display_cases.h"
#include "screens/region_standing_display_cases.h"
#include "screens/region_statistic_display_cases.h"
#include "screens/relation_entry_display_cases.h"
#include "screens/relation_gauge_cases.h"
#include "screens/research_display_cases.h"
#include "screens/research_item_display_cases.h"
#include "screens/research_state_display_cases.h"
#include "screens/screen_map_view.h"
#include "screens/selection_total_display_cases.h"
#include "screens/session_display_cases.h"
#include "screens/side_display_cases.h"
#include "screens/status_band_display_cases.h"
#include "screens/theatre_display_cases.h"
#include "screens/tip_of_day_display_cases.h"
#include "screens/tutorial_display_cases.h"
#include "screens/unit_destination_display_cases.h"
#include "screens/unit_detail_display_cases.h"
#include "screens/unit_display_cases.h"
#include "screens/unit_emblem_display_cases.h"
#include "screens/unit_figure_display_cases.h"
#include "screens/unit_mark_display_cases.h"
#include "screens/unit_order_mark_display_cases.h"
#include "screens/unit_panel_detail_display_cases.h"
#include "screens/unit_panel_display_cases.h"
#include "screens/unit_screen_display_cases.h"
#include "screens/unit_state_display_cases.h"
#include "screens/unit_status_display_cases.h"
#include "screens/unit_type_display_cases.h"
#include "screens/unit_type_selector_display_cases.h"
#include "screens/unit_type_value_display_cases.h"
#include "screens/unit_value_display_cases.h"
#include "screens/world_market_display_cases.h"

namespace {

// Ids whose objects show what their screen file or their handlers put there (2108, the tooltip
// screen's box, is the state refresh's: it starts the tooltip's timer): no value, and an edit object
// keeps what was typed.
void ChangesNothing(DisplayCall& call) { call.KeepText(); }

// The edit line of a screen that is there to be typed in (the chat's): it takes the keys whenever
// the screen shows again, and keeps what was typed.
void FocusedEdit(DisplayCall& call) {
  // An edit object starts with `clear` set, and this case hands no value, so without this step the
  // common tail would empty the line and lose what the player is typing.
  call.KeepText();
  // Nothing is tested first: the object asks for the focus each time this case runs. A display id
  // that shares a screen with a second edit line should therefore not use this case, as a refresh
  // would pull the keys away from that line.
  call.object.SetFocus();
}

// The object that holds the minimap on its screen: it takes the minimap when it has no child yet
// (the state refresh hangs it in too), from the map view of the GUI manager that shows the screen,
// and shows while the game screen's view choice is the map (the controller's panel value 1).
void MinimapHost(DisplayCall& call) {
  // The host hands no value either, so whatever text the object has stays as it is.
  call.KeepText();
  // The 1 is the index of the panel value and the 0 is the choice that means the map: with 0 there
  // the host shows, with 1 or 2 it is hidden. The flag is written both ways, so each refresh
  // follows the choice as it stands then.
  call.visible = call.context.ui.panelValues[1] == 0;
  // The child test keeps a repeated refresh from attaching again, and it leaves alone a host that
  // was filled from elsewhere. It looks at any child, not at the minimap in particular, so a host
  // given some other child first would not get the minimap here. Visibility plays no part: a
  // hidden host is filled as well, and has its minimap ready when the view choice changes back to
  // the map.
  if (call.object.FirstChild() == nullptr) MapViewOf(call.context.refreshed).AttachMinimap(&call.object);
}

// Listing an id with ChangesNothing is not the same as leaving it out. An id without an entry
// takes the default, which hands no value but leaves `clear` set on an edit object, so its text is
// emptied; ChangesNothing resets `clear` and the text survives. The entries may stand in any
// order, since each one goes to the slot of its own id, but an id listed here must not appear in
// another family.
constexpr CaseEntry kFrameCases[] = {
    {0, ChangesNothing},    {1, ChangesNothing},    {47, ChangesNothing},   {98, MinimapHost},
    {170, ChangesNothing},  {841, FocusedEdit},     {1116, ChangesNothing}, {1264, ChangesNothing},
    {1512, ChangesNothing}, {1515, ChangesNothing}, {1898, ChangesNothing}, {2108, ChangesNothing},
};

}  // namespace

// Looks a display id up in a table that is gathered once from the families and then only read. The
// result may be null, and the caller has to test it before calling.
DisplayCase FindDisplayCase(int32_t id) {
  // The table is built inside the first lookup and kept until the program ends; should two threads
  // arrive together, the language lets one build it while the other waits. Being local to the
  // function, it does not call the families of other source files during static initialisation,
  // whose order across files is not fixed, unless a lookup is made that early. It also means that
  // an id claimed twice stops the program at the first lookup, not at compile time.
  static const auto table = [] {
    // A new family has to be added to this list: if it is left out, its ids silently take the
    // default. The order of the families does not matter, because a second claim on an id ends the
    // program instead of replacing the first. The spans only point at the families' arrays, which
    // must last until the build is done; the table keeps copies of the handlers, so this list may
    // go afterwards.
    const std::span<const CaseEntry> families[] = {
        kFrameCases,
        SessionDisplayCases(),
        FixedStateDisplayCases(),
        GameFrameDisplayCases(),
        LobbyDisplayCases(),
        DiplomacyDisplayCases(),
        EconomyBarDisplayCases(),
        LobbyListDisplayCases(),
        LobbyListCases(),
        RegionFlagDisplayCases(),
        MapMenuDisplayCases(),
        AreaSettingDisplayCases(),
        TutorialDisplayCases(),
        MapEditorDisplayCases(),
        UnitDisplayCases(),
        UnitValueDisplayCases(),
        UnitTypeSelectorDisplayCases(),
        HudDisplayCases(),
        DepartmentListCases(),
        ListRowDisplayCases(),
        RelationGaugeCases(),
        OfferListDisplayCases(),
        SelectionTotalDisplayCases(),
        LoanDisplayCases(),
        PaymentTermsDisplayCases(),
        WorldMarketDisplayCases(),
        NewsItemDisplayCases(),
        OptionCheckDisplayCases(),
        GameSummaryDisplayCases(),
        UnitOrderMarkDisplayCases(),
        HexUnitMarkDisplayCases(),
        UnitDestinationDisplayCases(),
        FieldUnitDisplayCases(),
        HexInspectorDisplayCases(),
        DefenceReadinessDisplayCases(),
        RegionRelationDisplayCases(),
        InterfaceViewDisplayCases(),
        EditorPaletteDisplayCases(),
        UnitStatusDisplayCases(),
        TipOfDayDisplayCases(),
        InterfaceSettingDisplayCases(),
        InterfaceControllerDisplayCases(),
        UnitPanelDisplayCases(),
        UnitTypeValueDisplayCases(),
        RegionPanelDisplayCases(),
        HexUnitDisplayCases(),
        LoanEditorDisplayCases(),
        ResearchDisplayCases(),
        UnitTypeDisplayCases(),
        UnitDetailDisplayCases(),
        UnitScreenDisplayCases(),
        PanelStateDisplayCases(),
        CabinetDisplayCases(),
        RegionStatisticDisplayCases(),
        ProductDisplayCases(),
        ResearchItemDisplayCases(),
        UnitPanelDetailDisplayCases(),
        GameEndDisplayCases(),
        PlacementDisplayCases(),
        RegionCounterDisplayCases(),
        BudgetDisplayCases(),
        DepartmentWordDisplayCases(),
        PanelSwitchDisplayCases(),
        HexPanelDisplayCases(),
        ProductDetailListCases(),
        ResearchStateDisplayCases(),
        UnitStateDisplayCases(),
        RegionFigureDisplayCases(),
        ProductRowDisplayCases(),
        ChatLineDisplayCases(),
        DepartmentTabDisplayCases(),
        DefenceListCases(),
        PanelMarkDisplayCases(),
        RegionStandingDisplayCases(),
        TheatreDisplayCases(),
        UnitMarkDisplayCases(),
        NestedScreenDisplayCases(),
        RelationEntryDisplayCases(),
        NewsCategoryDisplayCases(),
        BudgetMarkDisplayCases(),
        HexMarkDisplayCases(),
        OfferUnitListDisplayCases(),
        SideDisplayCases(),
        LobbyModeDisplayCases(),
        StatusBandDisplayCases(),
        UnitEmblemDisplayCases(),
        AgreementListDisplayCases(),
        UnitFigureDisplayCases(),
        BranchUnitCountDisplayCases(),
        LevelHistogramDisplayCases(),
        HexOccupantDisplayCases(),
    };
    // The count is 2,510 + 1 = 2,511, so that the last id has a slot too. The builder uses each
    // entry's id directly as the index, so all of them must lie within 0..2,510; a higher id needs
    // kLastDisplayId raised first. The text is the start of the message for a double claim: two
    // entries for 926 print "display id 926 has two handlers".
    return BuildDispatchTable<DisplayCase, kLastDisplayId + 1, CaseEntry, &CaseEntry::displayId>(families,
                                                                                                 "display id");
  }();
  // For example, 98 gives MinimapHost, while 2,511 is one past the last slot and gives null. An id
  // of -1 becomes 4,294,967,295 when compared unsigned and gives null as well.
  return FindInDispatchTable(table, id);
}
