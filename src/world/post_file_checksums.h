#pragma once
// The sending side of the join check: before a game starts, this machine's file checksums go to
// every peer as system command 101, which each compares with its own files.
class CWorld;

// Sends this machine's checksum block (the saved-game form for a game loaded from a save, else the
// scenario form) to every peer of the world's session; nothing is queued here, and with no session
// connected nothing is sent.
void PostFileChecksums(CWorld& world, bool savedGameForm);
