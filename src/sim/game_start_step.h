#pragma once
// The step that hands a begun game to its player (window thread): in a hot-seat game each human
// player in turn takes the local slot; the game's start event reaches the local region as news once.
class CWorld;

// Session kind 1: the players of one machine take turns.
bool IsHotSeatSession(const CWorld& world);

// Hot seat: the next slot after the local one (from slot 1 when `first`) up to N whose region is
// human becomes the local slot (and the local region), and the answer is true. When none is left the
// local slot becomes 0 and the answer is false.
bool TakeNextHotSeatPlayer(CWorld& world, bool first);

// The game's start event, when it has one, posted as news to the local region and then cleared.
void PostStartEventNews(CWorld& world);
