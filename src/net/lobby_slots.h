#pragma once
// The lobby's 32 network slots (the world's table). The host owns the table: it gives each joining
// player the first free slot (its own player sits in slot 1, slot 0 is reserved), records each
// player's ready flag and region, and sends the whole table to every peer, itself included, after
// each change. Clients only ask (ready, not ready) and copy what the host sends. Changes take the
// session's slot lock; sends happen after it is released.
#include <cstdint>

#include "platform/result_codes.h"

class CNetStage;

// Clears every slot (player id none, name empty); then `localSlot` (0 when outside 0..31) becomes
// this machine's slot: in use, the local player's name, not ready, player id 0.
void ResetSlots(CNetStage& stage, int localSlot);
// The host's table at hosting: slot 1 is the local player's, slot 0 is reserved.
void ResetSlotsForHosting(CNetStage& stage);

// Host: the first free slot becomes the player's, the player is told its slot and the table is
// broadcast. 0x80004005 off the host or for an unknown player; with no slot free the player is
// refused (the result is 0 and `slotFree` false).
ResultCode AddPlayerToSlot(CNetStage& stage, uint32_t playerId, bool* slotFree = nullptr);
// Host: a departed player's slot is free again (its ready flag and region stay until set again); the
// table is broadcast. 0x80004005 off the host or for a player without a slot.
ResultCode RemovePlayerSlot(CNetStage& stage, int slot);

// Client: asks the host to mark this machine's slot ready or not ready. Host: marks its own slot and
// broadcasts.
ResultCode SetLocalReady(CNetStage& stage, bool ready);
// Host: a slot's region (0 none); its ready flag and reserved byte are cleared; broadcast.
ResultCode SetSlotCountry(CNetStage& stage, int slot, int country);
// Host: every slot 1..31 loses its region and ready flag (one broadcast per slot).
void ClearSlotChoices(CNetStage& stage);
// Host: the whole table to every player, the host included. 0x80004005 off the host or unconnected.
ResultCode BroadcastSlotTable(CNetStage& stage);
// A lobby choice: `slot` plays `country` (a region of the world). The region leaves the in-use slot
// that held it, and the slot's earlier region is linked to no slot. Nothing when either is 0 or the
// region does not exist.
void AssignNetSlotToCountry(CNetStage& stage, int slot, int country);
