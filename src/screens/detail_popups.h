#pragma once
// The detail popups of a unit type ("POP_UNIT") and of a mission ("POP_MIS"): what they show is
// binding slot 8 (a unit-type number, or a mission's), and they open at the pointer.
#include <cstdint>

class CGameInterface;

inline constexpr char kUnitDetailPopup[] = "POP_UNIT";
inline constexpr char kMissionDetailPopup[] = "POP_MIS";
inline constexpr int kDetailSlot = 8;

// Slot 8 := `shown`; then the popup opens at the pointer with open parameter 0.
void OpenDetailPopup(CGameInterface& ui, const char* popup, int32_t shown);
