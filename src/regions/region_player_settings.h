#pragma once
// A player's two setting words (reported with system command 108) in its region record.
#include "world/net_slot.h"

class CRegion;

// Copies byte 0 and byte 1 of the first word, its high 16 bits, and the second word into their four
// region fields. Stand-in until those fields of the region record are laid out: nothing is copied
// (the words stay in the world's player-settings table).
void CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words);
