// 1438: the tip of the day's "Show me": its screen closes and the department and sub-department the
// current tip ("nexttipofday:") is about open. 1606: the tutorial chosen in the menu starts. 1919:
// the tutorial's step: 0 ends the tutorial and leaves the game, any other value moves on to the next
// step.
#include "screens/guide_actions.h"

#include <vector>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/interface_tables.h"
#include "gui/screen.h"
#include "gui/tutorial_start.h"
#include "screens/game_interface.h"
#include "screens/tip_of_day.h"
#include "screens/tutorial.h"

namespace {

void ShowTipDepartment(ActionContext& c) {
  c.screen.Close(1);
  const std::vector<TipOfDayRow>& tips = UiTables().tipsOfDay;
  const int32_t tip = Options().nextTipOfDay;
  if (tip < 0 || tip >= kTipOfDayCount || static_cast<size_t>(tip) >= tips.size()) return;
  const TipOfDayRow& row = tips[static_cast<size_t>(tip)];
  c.ui.OpenDepartment(row.values[kTipDepartmentColumn], row.values[kTipSubDepartmentColumn], 0);
}

// The tutorial's steps follow each other in their chapter's list; the last step stays current.
void StepTutorial(ActionContext& c) {
  CGameInterface& ui = c.ui;
  if (c.boundNumber == 0) {
    EndTutorial(ui);
    ui.Gui().LeaveGame(false);
    return;
  }
  if (ui.tutorialStep != nullptr && ui.tutorialStep->Next() != nullptr)
    MakeTutorialStepCurrent(ui, ui.tutorialStep->Next());
  ui.Gui().RequestFullRefresh();
}

constexpr BodyEntry kBodies[] = {{1438, ShowTipDepartment}, {1606, StartSlotTutorial}, {1919, StepTutorial}};

}  // namespace

std::span<const BodyEntry> GuideActions() { return kBodies; }

// Slot 0 is every unbound object's, a hot key's too: what it holds was left there by another screen,
// so an object bound to no slot of its own starts the chapter its value names.
void StartSlotTutorial(ActionContext& c) {
  int32_t chapter = c.slot != 0 ? c.slotValue.NumberOr(0) : 0;
  if (chapter == 0) chapter = c.object.udef;
  if (chapter != 0) StartTutorial(c.world, chapter);
}
