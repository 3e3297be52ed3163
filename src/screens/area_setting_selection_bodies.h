#pragma once
// The choices of a region's priorities and focus for the theatre and the theatre area of a hex.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> AreaSettingSelectionBodies();
