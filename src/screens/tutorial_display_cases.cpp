#include "screens/tutorial_display_cases.h"

#include <string>
#include <vector>

#include "gui/interface_tables.h"
#include "gui/ob_list_box.h"
#include "screens/display_case_helpers.h"
#include "screens/tutorial.h"

namespace {

// The current step's text row, or null without a step or for a text number outside the table.
const TutorialTextRow* StepText(const DisplayCall& call) {
  const CTutorial* step = call.context.ui.tutorialStep;
  if (step == nullptr) return nullptr;
  const auto number = static_cast<uint32_t>(step->values[kTutorialTextColumn]);
  const std::vector<TutorialTextRow>& texts = UiTables().tutorialTexts;
  return number < texts.size() ? &texts[number] : nullptr;
}

bool StepHasTarget(const DisplayCall& call) {
  const CTutorial* step = call.context.ui.tutorialStep;
  return step != nullptr && step->HasTarget();
}

void StepTitle(DisplayCall& call) {
  const TutorialTextRow* row = StepText(call);
  call.HandText(row != nullptr ? row->texts[0] : std::string());
}

// A mark beside the words while the step waits for its click.
void StepWaitMark(DisplayCall& call) {
  const CTutorial* step = call.context.ui.tutorialStep;
  call.visible = StepHasTarget(call) && !step->done;
  call.object.SetStateBit(object_state::kPulsing, true);
  call.KeepText();
}

void StepBody(DisplayCall& call) {
  const TutorialTextRow* row = StepText(call);
  if (call.views.words != nullptr) call.views.words->SetText(row != nullptr ? row->texts[1].c_str() : "", 0, false);
  call.KeepText();
}

// Continue (any value but 0) shows only while the step waits for no click; the end (value 0) always.
void ContinueMark(DisplayCall& call) {
  const bool noTarget = !StepHasTarget(call);
  call.object.SetStateBit(object_state::kPulsing, noTarget);
  call.visible = BoundNumber(call) == 0 || noTarget;
  call.KeepText();
}

constexpr CaseEntry kCases[] = {{1915, StepTitle}, {1916, StepWaitMark}, {1917, StepBody}, {1919, ContinueMark}};

}  // namespace

std::span<const CaseEntry> TutorialDisplayCases() { return kCases; }
