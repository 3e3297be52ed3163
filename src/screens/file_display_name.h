#pragma once
// The name a file shows under in the screens: the display name the "FILETEXT" table pairs with it.
#include <string>

// The display name of the first pair whose name is exactly `name` (case counts); `name` itself
// when none is, and "" for "".
std::string LookupDisplayName(const std::string& name);
