#pragma once
// The loan editor: the payment being prepared on the world market's draft (the entry the editor was
// opened for) takes its frequency, its number of payments and its amount.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> LoanEditorSelectionBodies();
