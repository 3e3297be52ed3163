#pragma once
// What the department screens share: a department's screen (its title, its sub-department tabs
// and the box its pages hang in), a page, and a labelled slide bar row. The game's frame hangs the
// open department's screen in its "DEPTHOST" (screens/departments.cpp).
#include <cstdint>
#include <deque>
#include <initializer_list>

#include "support/screen_builder.h"

namespace department_parts {

// The department screen's size: down the left of the map, between the top bar and the departments.
inline constexpr int32_t kScreenWidth = 360, kScreenHeight = 670;
// A page's size, inside the department screen under its tabs.
inline constexpr int32_t kPageWidth = 344, kPageHeight = 578;
// The binding slots the department pages keep their picked rows in (the buttons beside a list read
// the same slot).
namespace slot {
inline constexpr uint8_t kPlace = 20, kProduct = 21, kResearch = 22, kTechnology = 23, kDesign = 24, kNation = 25,
                         kOperation = 26, kDefence = 27, kLoan = 28, kPlacement = 29, kBuildable = 30,
                         kDefenceBase = 41, kDefenceSite = 42;  // apart from the popups' picks (30 to 40)
inline constexpr uint8_t kAboard = 43;                          // the units aboard carriers
}  // namespace slot

// The department's screen "prefix + 1": its title, one tab per page (values 0, 1, ...) and the
// cabinet's button, and the box the cabinet covers the page with.
void DepartmentScreen(std::deque<ScreenBuilder>& built, ScreenList& list, const char* prefix, int32_t department,
                      const char* title, std::initializer_list<const char*> pages);
// A page of the department, "prefix + 2_" + page; returns its root.
Cobjects& DepartmentPage(std::deque<ScreenBuilder>& built, ScreenList& list, const char* prefix, int32_t page);
// The builder of the page made last.
inline ScreenBuilder& LastPage(std::deque<ScreenBuilder>& built) { return built.back(); }

// A caption over the page's width at `y`.
void Caption(ScreenBuilder& s, Cobjects& page, const char* name, int32_t y, const char* text);
// A row of one setting: its label, a slide bar (action and display id, "obUdef" = `entry`) and the
// value beside it (display id `valueDisplay`, none for 0, in display format `format`).
void SliderRow(ScreenBuilder& s, Cobjects& page, const char* name, int32_t y, const char* label, int32_t action,
               int32_t display, int32_t valueDisplay, int32_t entry, int32_t format = 0);
// The display format of a share shown as a percentage ("30 %").
inline constexpr int32_t kPercentFormat = 12;
// A list whose picked row goes to binding slot `slot`.
Coblistbox& SlotList(ScreenBuilder& s, Cobjects& page, const char* name, layout::Cell rect, int32_t display,
                     int32_t action, uint8_t slot);
// A button acting on the row kept in binding slot `slot`.
Cobstring& SlotButton(ScreenBuilder& s, Cobjects& page, const char* name, layout::Cell rect, const char* text,
                      int32_t action, int32_t value, uint8_t slot, const char* toolTip);

}  // namespace department_parts

void DepartmentScreens(ScreenList& list, std::deque<ScreenBuilder>& built);  // "LAN1", "RES1", ..., "GAMEFILE"
void TreasuryScreens(ScreenList& list, std::deque<ScreenBuilder>& built);    // "TRE1", "POP_LOAN"
// The lists' row screens ("LAN1_LB0", ..., "STA1_LB_REGIONS") and the cabinet "CAB3".
void DepartmentRowScreens(ScreenList& list, std::deque<ScreenBuilder>& built);
void GameFilePopup(ScreenList& list, std::deque<ScreenBuilder>& built);  // "GAMEFILE"
