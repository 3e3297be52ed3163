#pragma once
// The tutorial: the steps of each chapter 1..29 ("TUTORIAL", in file order) and its texts (rows
// 0..511, "TUTORIALTEXT").
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/intrusive_list.h"

class CGameInterface;

inline constexpr int kTutorialChapterCount = 30;  // chapters 1..29
inline constexpr int kTutorialTextCount = 512;

// The columns of a step ("TUTORIAL", 14 integers after the skipped first one):
//   0  the step's text: the "TUTORIALTEXT" row of its title and body (a chapter's first step's
//      title is also the chapter's name in the menu's list);
//   1  the action id of the click the step waits for (0: it waits for none, Continue goes on);
//   2  the value ("obUdef") of the object to be clicked;
//   3  the display id of the object the step points at (0: none besides the awaited click's);
//   4  the value of the object it points at by display id;
//   5..13 unused, 0.
inline constexpr int kTutorialTextColumn = 0;
inline constexpr int kTutorialActionColumn = 1;
inline constexpr int kTutorialValueColumn = 2;
inline constexpr int kTutorialDisplayColumn = 3;
inline constexpr int kTutorialDisplayValueColumn = 4;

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
  // The awaited click of the chapter's last step was made: there is no step to move on to.
  bool done = false;

  bool HasTarget() const { return awaitedAction != 0 || awaitedDisplay != 0; }
};

// Makes `step` the running tutorial's current step (null: none), its awaited click and object
// taken from its columns.
void MakeTutorialStepCurrent(CGameInterface& ui, CTutorial* step);
// The awaited click was made: the next step becomes current, or the last one is marked done.
void AdvanceTutorialAfterClick(CGameInterface& ui);
// Ends the running tutorial: no step, the highlight frame hidden and let go.
void EndTutorial(CGameInterface& ui);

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
