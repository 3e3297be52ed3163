#pragma once
// The department pages of figures: the state's statistics page "STA2_1" and the treasury's market
// page "TRE2_4".
#include <deque>

#include "support/screen_builder.h"

void DepartmentFigurePages(ScreenList& list, std::deque<ScreenBuilder>& built);
