#pragma once
// A unit's recovery from disorder (quality factor D) at its step sections.
class CUnitList;

// Lowers the disorder by a hundred and fiftieth of quality factors A to C, not below 0, and has the
// combat values recomputed and the unit counted as changed. False when it had none to recover from.
bool RecoverFromDisorder(CUnitList& unit);
