#include "units/free_turn_seams.h"

void CheckNextHexContact(CWorld&, CUnitList&) {}
void PursueTargetUnit(CWorld&, CUnitList&) {}
void EngageFromTurn(CWorld&, CUnitList&) {}
void LookAround(CWorld&, CUnitList&) {}
void PlanNextStep(CWorld&, CUnitList&, bool, bool, int, uint32_t) {}
bool ReactToIntrusion(CWorld&, CRegion&, int, int, int) { return false; }
void NotifyHexOwnerAi(CWorld&, CUnitList&, CRegion*, int, uint32_t, bool) {}
