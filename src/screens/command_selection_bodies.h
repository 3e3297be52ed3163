#pragma once
// The value changes that become game commands of the local region: the product, research and
// control settings moved on slide bars, the strike and relation-cost choices.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> CommandSelectionBodies();
