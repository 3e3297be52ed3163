#pragma once
// The popup "MULTIWAIT1" a machine entering a multiplayer game shows while its peers still load the
// game: it opens at entry unless every player has already reported, and closes when the last
// player's tick report (system command 107, sent when that player entered) has come.
class CGuiManager;
class CWorld;

inline constexpr char kLoadingWaitScreen[] = "MULTIWAIT1";

// At game entry: opens the popup in a multiplayer game while a remote player has not reported.
// True when it opened.
bool OpenLoadingWait(CGuiManager& gui, const CWorld& world);

// After a tick report: closes the popup, where it is open, once every remote player has reported.
void CloseLoadingWaitOnceLoaded(CGuiManager& gui, const CWorld& world);
