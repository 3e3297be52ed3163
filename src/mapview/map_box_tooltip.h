#pragma once
// The map box's tooltip, set anew each map frame: the map's tooltip screen, which shows the hex
// under the pointer, or a text (the default one, or the one a map overlay under the pointer gives).
#include <string>

class CHap;
class Cobjects;

// The map box names `screen` as its tooltip in all three of its fields; without a screen (or one
// with no objects), the text `fallback`.
void SetMapBoxToolTipScreen(Cobjects& box, CHap* screen, const std::string& fallback);

// The map box's tooltip is the text (it no longer names a screen).
void SetMapBoxToolTipText(Cobjects& box, const std::string& text);
