#pragma once
// The settings of the game being set up, shared by the single-player lobbies and the multiplayer
// lobby's pages: the difficulty, resources and starting-funds choices, the game length, and check
// boxes of the game's rules. Each choice is a radio group whose display and action id read and set
// the session setting; its entries name themselves from the localised lists by their value.
#include <cstdint>
#include <initializer_list>

#include "support/screen_builder.h"

namespace session_settings {

// The width the choices take.
inline constexpr int32_t kWidth = 328;
// The height of the choices from their top to below the game length's entries.
inline constexpr int32_t kChoicesHeight = 350;

// Difficulty, resources and starting funds side by side, and the game length below them, with
// their top-left corner at (x, y) of `parent`.
void Choices(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y);

// One of the game's rules: its check box's name (at most 11 characters), its action id (which is
// also the check box's display id) and the caption beside it.
struct Rule {
  const char* name;
  int32_t id;
  const char* caption;
};
// Check boxes of rules, one under the other from (x, y).
void RuleChecks(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, std::initializer_list<Rule> rules);

}  // namespace session_settings
