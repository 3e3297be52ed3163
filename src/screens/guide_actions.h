#pragma once
// The actions of the player's guides: the tip of the day's "Show me" and the tutorial's steps.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> GuideActions();
