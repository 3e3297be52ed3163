#pragma once
// The tutorial: the steps of each chapter 1..29 ("TUTORIAL", in file order) and its texts (rows
// 0..511, "TUTORIALTEXT").
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/intrusive_list.h"

inline constexpr int kTutorialChapterCount = 30;  // chapters 1..29
inline constexpr int kTutorialTextCount = 512;
// The column of a chapter's first step that numbers the chapter's title in the texts.
inline constexpr int kTutorialTextColumn = 0;

// One step of a tutorial chapter.
class CTutorial : public CLListItem {
 public:
  CTutorial* Next() const { return static_cast<CTutorial*>(next); }

  int32_t values[14] = {};
  // The click the step waits for while it is current: the object's action id, value and, for
  // action 16, display id; the object it points at by display id has awaitedDisplayValue as its
  // value (the content refresh frames that object). The tutorial fills them when it makes the step
  // current.
  int32_t awaitedAction = 0;
  int32_t awaitedValue = 0;
  int32_t awaitedDisplay = 0;
  int32_t awaitedDisplayValue = 0;
};

struct TutorialTextRow {
  std::array<std::string, 2> texts;
};

// The chapters' step lists; they own their steps.
class TutorialChapters {
 public:
  TutorialChapters() = default;
  TutorialChapters(const TutorialChapters&) = delete;
  TutorialChapters& operator=(const TutorialChapters&) = delete;
  ~TutorialChapters() { Clear(); }

  // Appends a step to a chapter 1..29; a step for another chapter is freed.
  void Append(int chapter, std::unique_ptr<CTutorial> step);
  // The chapter's list, or null outside 1..29.
  const CLList* Chapter(int chapter) const;
  void Clear();

 private:
  std::array<CLList, kTutorialChapterCount> chapters_;
};
