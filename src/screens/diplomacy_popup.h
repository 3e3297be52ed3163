#pragma once
// The diplomacy popup ("POP_DIP") and the department it belongs to: every road to the popup (the
// state page's button, a news item's answer, an offer received) opens it the same way.
#include "screens/binding_value.h"

class CGameInterface;

inline constexpr int kDiplomacyDepartment = 4;

// Opens the popup at the pointer with its parameter, the screen's root value kept.
void OpenDiplomacyPopup(CGameInterface& ui, const BindingValue& param);
