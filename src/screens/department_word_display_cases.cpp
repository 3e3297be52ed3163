/*
 * Turns a display call's bound number into a localised word, a picture frame, or a frame with a
 * tooltip. The table at the end pairs each case id with a handler, and ids that need the same
 * treatment share one, the text list being fixed as a template argument. Satellite cases first
 * reduce the number to a kind.
 */
#include "screens/department_word_display_cases.h"

#include <algorithm>

#include "screens/display_case_helpers.h"

namespace {

using L = LocalizedTexts;

constexpr int32_t kSatelliteKinds = 3;
constexpr int32_t kPageDigits = 10;
constexpr int32_t kPagePictures = 11;

// The picture's frame is the bound value, its tooltip the list's entry of that value.
template <auto List>
void FrameWithEntryTip(DisplayCall& call) {
  // The same k picks frame and entry, so the picture's frames must follow the list's order.
  const int32_t k = BoundNumber(call);
  ShowFrame(call, k);
  ShowToolTip(call, LocalizedEntry(LocalTexts().*List, k));
}

void FrameByValue(DisplayCall& call) { ShowFrame(call, BoundNumber(call)); }

// 809: a page number's digit; the pictures stop at page 10.
void PageDigit(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  // Page 10 shows frame 0 (10 % 10); from 11 on the picture is hidden and its frame left alone.
  call.visible = k < kPagePictures;
  if (call.visible) ShowFrame(call, k % kPageDigits);
}

// 773, 774: the satellite kind of the bound value's last digit, the kinds above the last shown as it.
int32_t SatelliteKind(DisplayCall& call) {
  // 21 gives kind 1; 27 gives 7, capped to 2.
  const int32_t kind = std::min(BoundNumber(call) % 10, kSatelliteKinds - 1);
  // The call's own value is replaced too, so whatever reads it later in this call gets the kind,
  // not the original number.
  call.sources.value = BindingValue::Number(kind);
  return kind;
}
void SatelliteKindName(DisplayCall& call) { call.HandText(LocalizedEntry(LocalTexts().sattypes, SatelliteKind(call))); }
void SatelliteKindPicture(DisplayCall& call) { ShowFrame(call, SatelliteKind(call)); }

// Ids are not in ascending order (1186 precedes 875), so a binary search here would miss entries.
constexpr CaseEntry kCases[] = {
    {664, BoundListEntry<&L::ordinitiative, 2>},
    {706, BoundListEntry<&L::complex>},
    {707, BoundListEntry<&L::milclassu>},
    {721, BoundListEntry<&L::milselect, 1>},
    {725, BoundListEntry<&L::selbzth>},
    {728, BoundListEntry<&L::hexmaprtug, 1>},
    {746, BoundListEntry<&L::buyunits>},
    {749, BoundListEntry<&L::milplatformtypeu>},
    {773, SatelliteKindName},
    {774, SatelliteKindPicture},
    {778, FrameByValue},
    {779, BoundListEntry<&L::opsdept>},
    {787, FrameByValue},
    {793, BoundListEntry<&L::unidept>},
    {794, FrameWithEntryTip<&L::unidept>},
    {797, FrameByValue},
    {798, FrameByValue},
    {809, PageDigit},
    {874, FrameByValue},
    {1067, FrameByValue},
    {1186, FrameByValue},
    {875, BoundListEntry<&L::products>},
    {886, FrameWithEntryTip<&L::productsl>},
    {890, FrameWithEntryTip<&L::defnodes>},
    {891, BoundListEntry<&L::defnodes>},
    {896, BoundListEntry<&L::defdept>},
    {920, BoundListEntry<&L::socialst>},
    {921, FrameWithEntryTip<&L::socialst>},
    {923, BoundListEntry<&L::taxest>},
    {927, FrameWithEntryTip<&L::taxest>},
    {931, BoundListEntry<&L::socialst>},
    {933, BoundListEntry<&L::taxest>},
};

}  // namespace

std::span<const CaseEntry> DepartmentWordDisplayCases() { return kCases; }
