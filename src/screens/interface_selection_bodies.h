#pragma once
// The game screens' value changes that only store: into the binding slot, or into the interface
// controller's fields that the displays and the actions read.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> InterfaceSelectionBodies();
