#include "screens/department_tab_display_cases.h"

#include "gui/ob_list_box.h"
#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "screens/working_copy_read.h"
#include "world/cabinet_tables.h"
#include "world/simulation_tables.h"

namespace {

// The open department page's post k (0..31), or -1.
int Post(const DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  return k >= 0 && k < kCabinetPriorityCount ? k : -1;
}

// The post's row of the cabinet table for the open department page, or null.
const CabinetPriorityRow* PostRow(const DisplayCall& call) {
  const int post = Post(call);
  if (post < 0) return nullptr;
  const auto& rows = SimTables().cabinetPriorities;
  const size_t index =
      static_cast<size_t>(GetDepartmentPage(call.context.ui.department) * kCabinetPriorityCount + post);
  return index < rows.size() ? &rows[index] : nullptr;
}

// 643: the post's title.
void PostTitle(DisplayCall& call) {
  if (const CabinetPriorityRow* row = PostRow(call)) call.HandText(row->texts[0]);
}

// 644: shown while the player keeps the post on the open page (its bit in the page's post word).
void PostKept(DisplayCall& call) {
  call.KeepText();
  const int post = Post(call);
  const CRegion* local = call.context.world.localRegion;
  if (post < 0 || local == nullptr) {
    call.visible = false;
    return;
  }
  const int page = GetDepartmentPage(call.context.ui.department);
  const uint32_t kept = ReadWorkingCopy(*local, [page](const RegionState& s) { return s.settingRows[page].orders; });
  call.visible = ((kept >> post) & 1u) != 0;
}

// 699: the post's help: its fourth text for obUdef 2, its third for 1, else its second.
void PostHelp(DisplayCall& call) {
  const CabinetPriorityRow* row = PostRow(call);
  if (row == nullptr || call.views.words == nullptr) return;
  const int32_t which = call.object.udef;
  const std::string& text = row->texts[which == 2 ? 3 : which == 1 ? 2 : 1];
  call.views.words->SetText(text.c_str(), 0, false);
}

constexpr CaseEntry kCases[] = {
    {643, PostTitle},
    {644, PostKept},
    {699, PostHelp},
};

}  // namespace

std::span<const CaseEntry> DepartmentTabDisplayCases() { return kCases; }
