#pragma once
// The economy's slide bars and steps: product settings relative to what the region has, the
// military, social and budget levels, and the cost preview of a spending line.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> EconomySelectionBodies();
