#pragma once
// The map camera's actions (1145 to 1159): zoom steps and limits, the pitch, and centring the map on
// the selected hex or on the player's capital. The zoom actions set a target the map frame moves to.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> CameraActions();
