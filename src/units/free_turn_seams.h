#pragma once
// Steps of a free unit's turn whose rules belong to the fighting, carrier, route and AI work still to
// come: each is called where the turn runs it, under the clock that gates it, and does nothing yet.
#include <cstdint>

class CRegion;
class CUnitList;
class CWorld;

// The hex owner's AI hears of the unit: with `post`, the requests of the unit's category go to the
// controlling region's pending requests; the unit's owner joins the hex owner's targets (the AI work).
void NotifyHexOwnerAi(CWorld& world, CUnitList& unit, CRegion* controller, int hexOwner, uint32_t hex, bool post);
// The nearer of `base` and the nearest carrier of the owner the unit's type may land on, or (unless
// `keepBase`) the nearest tanker of its own with stock to spare, favouring those ahead of it; the
// carrier or tanker becomes the unit's second unit. Returns the base hex to head for (the carrier
// and supply work; today `base`).
uint32_t SeekCarrierOrTanker(CWorld& world, CUnitList& unit, uint32_t base, bool keepBase);
