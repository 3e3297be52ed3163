#pragma once
// A new game's air wings. An order of battle lists every unit on a hex of its own and names no
// carrier, so a game's start puts aboard what is meant to ride: an aircraft (a unit of the air
// category, rockets included) that stands on the hex of a carrier of its own region whose stack may
// hold its type (a ship, an air base or a placed launcher) goes aboard as that carrier's air wing.
// Every machine runs it alike on the same loaded world, before the units are filed.
class CWorld;

// Puts each such aircraft aboard the first carrier on its hex (hex chain order) that has room for
// all its elements: off its hex, at the end of the carrier's stack, attached (unit flag 0x800) and in
// mission mode (order word 13 bit 0x2000, both blocks), so the carrier launches waves from it.
// Returns how many went aboard.
int BoardStartingAirWings(CWorld& world);
