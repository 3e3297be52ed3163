// A unit type's record is the world's data, read alike by every thread once loaded, so these cases
// take no lock. Without a bound type they hand nothing.
#include "screens/unit_type_selector_display_cases.h"

#include "screens/display_case_helpers.h"
#include "world/unit_type.h"

namespace {

void SpecialtyName(DisplayCall& call) {
  if (const UnitType* type = call.sources.unitType)
    call.HandText(LocalizedEntry(LocalTexts().milspecialty, type->DomainIndex()));
}

// The picture's frame is the selector, its tooltip the list's entry of that frame.
template <auto List, int (UnitType::*Selector)() const>
void SelectorFrame(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  if (type == nullptr) return;
  const int frame = (type->*Selector)();
  ShowFrame(call, frame);
  ShowToolTip(call, LocalizedEntry(LocalTexts().*List, frame));
}

constexpr CaseEntry kCases[] = {
    {436, SpecialtyName},
    {1652, SelectorFrame<&LocalizedTexts::missileattack, &UnitType::IconKind>},
    {1653, SelectorFrame<&LocalizedTexts::missiletravel, &UnitType::AgeBand>},
};

}  // namespace

std::span<const CaseEntry> UnitTypeSelectorDisplayCases() { return kCases; }
