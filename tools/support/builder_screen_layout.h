#pragma once
// The screen builder's own screen "BUILDERX": a work area on the left, where the edited screen
// hangs, with the pick pane over it, and a panel of controls on the right. Each control carries
// the builder's field id as its display and action id (gui/hap_builder.h).
#include <deque>

#include "support/screen_builder.h"

void BuildBuilderScreen(ScreenList& list, std::deque<ScreenBuilder>& built);
