#pragma once
// The actions on screens, options and the program: the machine settings, the session's rules, the
// counters and switches the screens keep, the alert popup, the updater and the help links.
#include <span>
#include <string>

#include "screens/action_body_entry.h"

// The help links by index: 0 opens nothing; 1..7 the game's pages on the web; 8 the manual in the
// program's folder. Empty outside 0..8.
std::string HelpLink(int index);

std::span<const BodyEntry> ProgramActions();

// 1796: the screen size of the settings ("Gamerezx", "Gamerezy") becomes the table's size at the
// object's value (a list's row, a group's entry); a value outside the table changes nothing. A group
// of entries tells its choice as a selection change, so the selection handler runs it too.
void ChooseDisplaySize(ActionContext& c);
