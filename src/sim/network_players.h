#pragma once
// Who plays which region when a game begins: the players of the network slots take their regions,
// every other region that a person held passes to the computer.
class CWorld;

// For every region 1..255: no network slot; a person's region (status 2) becomes the computer's (3)
// outside a multiplayer session, or with `closeFree`.
// Single player: the local region (the index 0 taken as 1) stays or becomes a person's when it
// exists with a status; otherwise the first region above it with a status becomes the local one
// and a person's, and with none the local index becomes 0 and region 0 a person's.
// Multiplayer: each slot 1..31 in use that plays a region gives it its slot and makes it a
// person's when it is in play (status 2 or 3; an eliminated region keeps its status); a region with
// no status is taken from its slot instead. With `closeFree` the free slots
// are closed. Every machine of a session holds the same slot table by then, so all reach the same
// regions.
void ResetNetPlayers(CWorld& world, bool closeFree);
