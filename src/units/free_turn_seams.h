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
