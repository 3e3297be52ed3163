#pragma once
// The sync check (system command 0x8001): at the end of each game day every machine of a
// multiplayer game makes checksum tables of its world (world/sync_checksum_tables.h) and posts each
// table as one command (argument 1 the table's type, argument 2 its entry count, the payload one
// byte per entry). When a peer's command runs, confirmed, its table is compared with this machine's
// table of the same type: a difference is a sync failure (regions/sync_error.h: the pause with
// "syncpause:" on and the chat line) and names the type, its family and the entry in the session
// log. Each day's check is logged too: the tables sent, and each peer's last table compared.
// Nothing is repaired.
#include <cstdint>
#include <span>

#include "world/sync_checksum_tables.h"

class CWorld;

// The tables of the world as it stands, from its digest across machines: one family per record
// kind in the digest's order, one byte per record (per map row for the hex kinds).
SyncChecksumTables BuildSyncChecksumTables(CWorld& world);

// In a multiplayer game: makes this machine's tables (kept in the world) and posts one command per
// table for the local region. Simulation thread, at the end of a day, holding no lock.
void PostSyncChecksums(CWorld& world);

// A peer's table `type` of `theirEntries` (region: the peer's region; nothing for the local region or
// a type this machine has no table of). Every differing entry is reported, not only the first.
void CompareSyncChecksums(CWorld& world, int region, int type, std::span<const uint8_t> theirEntries);
