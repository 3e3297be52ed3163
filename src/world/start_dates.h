#pragma once
// Dates counted from the first day of the game.
#include <cstdint>

#include "data/game_date.h"

struct CGameState;
struct LeaderRecord;

// The leader's age as shown: whole years (of 365 days) since the first game day plus the leader's
// age when the game started.
int GetYearsSinceStart(const CGameState& state, const LeaderRecord& leader);

// The date `minutes` game minutes after the first game day began (whole days only).
GameDate GetDateAfterMinutes(const CGameState& state, uint32_t minutes);
