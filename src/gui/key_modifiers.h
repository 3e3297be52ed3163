#pragma once
// Whether a key (Shift, Ctrl, Alt ...) is held at the moment an object handles a message: the
// window's keyboard state, or a state that a test sets in its place.
#include <cstdint>
#include <functional>

bool IsKeyHeld(uint32_t virtualKey);
// Replaces the window's keyboard state; an empty function restores it.
void SetKeyStateSource(std::function<bool(uint32_t)> source);
