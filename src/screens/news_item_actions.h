#pragma once
// The answers a news item offers the local player (the buttons of the news popup, actions 1 to 57).
class CGameInterface;
class CNewsList;

// Runs answer `action` to a news item of the local region: changes of the game go out as game
// commands of the local region, the rest opens departments and screens. Returns 0 when the answer
// leaves the news popup to the player (it moved the player elsewhere), 1 otherwise; 1 without an
// item, without its event definition, or for an action outside 1..57.
int NewsItemAction(CGameInterface& ui, CNewsList* item, int action);
