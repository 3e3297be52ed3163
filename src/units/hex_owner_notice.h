#pragma once
// The step of a free unit's turn by which the owner of the hex it stands on hears of it: the region
// that controls the hex owner (its parent, else itself) is asked for units against the intruder.
// The same asking by category serves a region that lost a unit in a fight.
#include <cstdint>

class CRegion;
class CUnitList;
class CWorld;

// How a region's AI is asked for units against an enemy of a category: an air enemy (1) kind 11, a
// naval enemy (2) kind 7 (at the six neighbours too with `navalNeighbours`), one of category 3
// nothing, any other kinds 2 and then 4 at 1,500. Each request asks for 24 units; `enemyId` names
// the enemy unit (0: none). Pushed only where this machine runs the region's AI.
struct EnemyAsk {
  int region = 0;
  uint32_t cell = 0;
  uint8_t category = 0;
  int16_t airPriority = 0;
  int16_t navalPriority = 0;
  bool navalNeighbours = false;
  uint32_t enemyId = 0;
};
void AskAiForUnitsAgainst(CWorld& world, const EnemyAsk& ask);

// With `post`, the controlling region's AI (where this machine runs it) is asked for units at the
// unit's hex by its category: an air unit at priority 2,000, a naval unit at 1,000, at the
// neighbours too when the session's notice option is 2 or more. Each request names the unit.
void NotifyHexOwnerAi(CWorld& world, const CUnitList& unit, const CRegion* controller, bool post);
