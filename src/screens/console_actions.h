#pragma once
// The console line's action: the line typed is carried out and emptied.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> ConsoleActions();
