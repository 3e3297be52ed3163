#pragma once
// Action bodies that flip or set one switch of the player's options (data/game_options.h): a bit of
// one of the four flag words, by the word's index and the bit's mask. The screens show the new
// state at the refresh the action's exit asks for.
#include <cstdint>

#include "data/game_options.h"
#include "gui/gui_object.h"
#include "screens/object_action.h"

inline void AssignBits(uint32_t& word, uint32_t bits, bool on) { word = on ? (word | bits) : (word & ~bits); }

template <int Word, uint32_t Bits>
void ToggleOption(ActionContext&) {
  Options().flagWords[Word] ^= Bits;
}

// The bits follow the clicked check box.
template <int Word, uint32_t Bits>
void CheckOption(ActionContext& context) {
  AssignBits(Options().flagWords[Word], Bits, Cobjects::IsChecked(&context.object));
}

// The session's rules change only while no multiplayer game runs: every machine fixes them when
// its game starts, and one machine changing its own mid-game would play by other rules than its
// peers.
bool SessionRulesOpen(const ActionContext& context);

// One rule bit of the session's option word (word 0, at +28) or set-up word (word 1, at +32).
void ToggleSessionRule(ActionContext& context, int word, uint32_t bit);
template <uint32_t Bit>
void ToggleSessionOption(ActionContext& context) {
  ToggleSessionRule(context, 0, Bit);
}
template <uint32_t Bit>
void ToggleSessionSetup(ActionContext& context) {
  ToggleSessionRule(context, 1, Bit);
}
