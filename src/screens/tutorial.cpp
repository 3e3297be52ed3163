/*
 * Holds the chapters' step lists and moves the interface's current-step pointer along their links.
 * Making a step current reloads its awaited fields from its columns. The interface only borrows
 * the step, so its pointer must be dropped before Clear frees the lists.
 */
#include "screens/tutorial.h"

#include "gui/gui_object.h"
#include "screens/game_interface.h"

void TutorialChapters::Append(int chapter, std::unique_ptr<CTutorial> step) {
  if (chapter < 1 || chapter >= kTutorialChapterCount || !step) return;
  // The list takes ownership only when AddTail succeeds; otherwise the unique_ptr still frees the
  // step.
  if (chapters_[chapter].AddTail(step.get())) step.release();
}

const CLList* TutorialChapters::Chapter(int chapter) const {
  return chapter >= 1 && chapter < kTutorialChapterCount ? &chapters_[chapter] : nullptr;
}

void TutorialChapters::Clear() {
  for (CLList& chapter : chapters_) CLListItem::FreeAll(chapter);
}

void MakeTutorialStepCurrent(CGameInterface& ui, CTutorial* step) {
  ui.tutorialStep = step;
  if (step == nullptr) return;
  step->awaitedAction = step->values[kTutorialActionColumn];
  step->awaitedValue = step->values[kTutorialValueColumn];
  step->awaitedDisplay = step->values[kTutorialDisplayColumn];
  step->awaitedDisplayValue = step->values[kTutorialDisplayValueColumn];
  // Steps outlive a run, so a last step finished earlier must wait for its click again.
  step->done = false;
}

void AdvanceTutorialAfterClick(CGameInterface& ui) {
  CTutorial* step = ui.tutorialStep;
  if (step == nullptr) return;
  if (step->Next() != nullptr)
    MakeTutorialStepCurrent(ui, step->Next());
  else
    step->done = true;
}

void EndTutorial(CGameInterface& ui) {
  ui.tutorialActive = false;
  ui.tutorialStep = nullptr;
  ui.tutorialClickMatched = false;
  if (Cobjects* frame = ui.tutorialHighlight) frame->SetState(frame->state | object_state::kHidden, true);
  ui.tutorialHighlight = nullptr;
}
