// 1250: the word of a news importance level ("showlevels:" entry of the bound number): the top word
// for 0 or less, else one of the first four by steps of 11. 1253: that level on a slide bar of 50.
// 1262: the autosave interval in days, or the word for "never". 1271, 1293, 1766: the product, the
// unit initiative and the design preference the bound number names; 1883: the statistic's name as
// the tooltip.
#include "screens/interface_setting_display_cases.h"

#include <algorithm>

#include "data/game_options.h"
#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"

namespace {

constexpr int32_t kLevelStep = 11;
constexpr int32_t kHighestLevelWord = 3;
constexpr int32_t kNoLevelWord = 4;
constexpr int32_t kLevelSliderRange = 50;
constexpr int32_t kNeverWord = 21;  // "localwords"

// The "showlevels:" entry of the bound number; 0 outside the array.
int32_t ShownLevel(const DisplayCall& call) {
  const int32_t index = BoundNumber(call);
  const auto& levels = Options().showLevels;
  return index >= 0 && static_cast<size_t>(index) < levels.size() ? levels[static_cast<size_t>(index)] : 0;
}

void LevelWord(DisplayCall& call) {
  const int32_t level = ShownLevel(call);
  const int32_t word = level <= 0 ? kNoLevelWord : std::min(level / kLevelStep, kHighestLevelWord);
  call.HandText(LocalizedEntry(LocalTexts().levelword, word));
}

void LevelSlider(DisplayCall& call) {
  call.KeepText();
  if (call.views.slideBar == nullptr) return;
  call.views.slideBar->SetRange(kLevelSliderRange);
  call.views.slideBar->SetPositionFromInt(ShownLevel(call));
}

void AutosaveInterval(DisplayCall& call) {
  const int32_t days = Options().autosaveTurns;
  if (days != 0) {
    call.HandInteger(days);
  } else {
    call.HandText(LocalizedEntry(LocalTexts().localwords, kNeverWord));
  }
}

void StatisticTooltip(DisplayCall& call) {
  call.KeepText();
  ShowToolTip(call, LocalizedEntry(LocalTexts().milstats, BoundNumber(call)));
}

constexpr CaseEntry kCases[] = {
    {1250, LevelWord},
    {1253, LevelSlider},
    {1262, AutosaveInterval},
    {1271, BoundListEntry<&LocalizedTexts::productsl>},
    {1293, BoundListEntry<&LocalizedTexts::unitinit>},
    {1766, BoundListEntry<&LocalizedTexts::mildesignfav>},
    {1883, StatisticTooltip},
};

}  // namespace

std::span<const CaseEntry> InterfaceSettingDisplayCases() { return kCases; }
