#pragma once
// The government types' names by type number (0: none given). The localised list "govtype" holds
// them, and the lobby's government choice shows them as its entries' texts.
#include <initializer_list>

namespace government_words {
inline constexpr std::initializer_list<const char*> kNames = {
    "None",          "Democracy",        "Monarchy",   "People's republic",
    "Military rule", "Limited monarchy", "Dependency", "Dictatorship"};
}  // namespace government_words
