#pragma once
// The interface's own settings and word choices in the units, regions and interface screens: the
// news importance levels, the autosave interval and the words a bound number picks.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> InterfaceSettingDisplayCases();
