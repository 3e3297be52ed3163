#pragma once
// The step that hands a begun game to its player (window thread): in a hot-seat game each human
// player in turn takes the local slot; the posture the player chose in the lobby is taken; the game's
// start event reaches the local region as news once.
class CWorld;
class CRegion;

// Session kind 1: the players of one machine take turns.
bool IsHotSeatSession(const CWorld& world);

// Hot seat: the next slot after the local one (from slot 1 when `first`) up to N whose region is
// human becomes the local slot (and the local region), and the answer is true. When none is left the
// local slot becomes 0 and the answer is false.
bool TakeNextHotSeatPlayer(CWorld& world, bool first);

// The game's start event, when it has one, posted as news to the local region and then cleared.
void PostStartEventNews(CWorld& world);

// The government type the player chose in the lobby (1..7; 0 = none chosen), taken by the local
// region on entering a single-player game. Leaving a government its people hardly support costs
// standing: with d = (0.75 - the region's support for the chosen type) x 0.2, when above 0, the
// region's standing, the others' opinion of it, its civilian approval and the tension relief fall
// by d (its alignment weighs -0.5), then its military approval rises by d / 2. Nothing happens in a
// multiplayer game (every machine would change the shared region its own way), for the type the
// region already has, or for a type outside the table.
void ApplyChosenPosture(CWorld& world, CRegion& region, int posture);
