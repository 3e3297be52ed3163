#pragma once
// The region popup of the interface (the tutorial's and the regions' notices).
class CGameInterface;

// With next = 0 closes the popup: the interface's two pending popup values are cleared. Stand-in:
// the ring of popup entries and the screens attached to it arrive with the regions' notices, so
// another `next` only asks for the refresh that always follows.
void CloseRegionPopup(CGameInterface& gameInterface, int next);
