#pragma once
// The step of a free unit's turn by which the owner of the hex it stands on hears of it. It is called
// where the turn runs it, under the clock that gates it; the regions' AI takes no such notice, so the
// step changes nothing.
#include <cstdint>

class CRegion;
class CUnitList;
class CWorld;

// The hex owner's AI hears of the unit: with `post`, the requests of the unit's category go to the
// controlling region's pending requests; the unit's owner joins the hex owner's targets (the AI work).
void NotifyHexOwnerAi(CWorld& world, CUnitList& unit, CRegion* controller, int hexOwner, uint32_t hex, bool post);
