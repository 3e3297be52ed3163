#include "screens/tutorial.h"

void TutorialChapters::Append(int chapter, std::unique_ptr<CTutorial> step) {
  if (chapter < 1 || chapter >= kTutorialChapterCount || !step) return;
  if (chapters_[chapter].AddTail(step.get())) step.release();
}

const CLList* TutorialChapters::Chapter(int chapter) const {
  return chapter >= 1 && chapter < kTutorialChapterCount ? &chapters_[chapter] : nullptr;
}

void TutorialChapters::Clear() {
  for (CLList& chapter : chapters_) CLListItem::FreeAll(chapter);
}
