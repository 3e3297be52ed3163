#pragma once
// The tip of the day a game opens with: the options keep the index of the tip shown last, and the
// popup "POP_TIP" shows the tip of that index.
#include <cstdint>
#include <vector>

#include "screens/tip_of_day.h"

class CGuiManager;
struct GameOptions;

inline constexpr char kTipPopupScreen[] = "POP_TIP";

// The tip after `current`: the next row, back to 1 past the last row (511) or at a row without a
// tip (no text, or beyond the rows loaded).
int32_t NextTipOfDay(int32_t current, const std::vector<TipOfDayRow>& tips);

// When "bnotipshow:" is on and neither the tutorial nor an open popup stands in the way, the options'
// tip index ("nexttipofday:") moves to the next tip and "POP_TIP" opens, centred. True when it opened.
bool ShowOpeningTip(CGuiManager& gui, GameOptions& options, const std::vector<TipOfDayRow>& tips, bool tutorialActive);
