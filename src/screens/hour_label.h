#pragma once
// The clock of the game screens: a picture of the time of day (12 slots of two hours) with the hour
// as its tooltip.
class Cobddbitmap;
struct CGameState;
struct GameOptions;

// Shows time-of-day slot `slot` (0..11; others count as 0) on the picture: frame `slot` on days of
// the first kind; on the others (the game state's day parity, clock flag 0x1) frame slot + 12 when
// the picture's first bitmap style has more than 23 frames, else frame 12 - slot drawn mirrored
// (flags 0x100). Its tooltip becomes the hour: "%02dh" with "b24hformat:", else "%2d:00" with "am"
// or "pm".
void SetHourLabel(Cobddbitmap& picture, int slot, const CGameState& state, const GameOptions& options);
