#pragma once
// The host starts a player who has joined a running session.
class CWorld;

// The host starts the player of a network slot (not 0) in a running game: it posts the commands
// that set the slot's region going (status 3, its three control bytes and the interface's value at
// 100), then closes the slot to others (state 3). Nothing on a machine that is not the host.
void StartNetworkPlayer(CWorld& world, int slot);
