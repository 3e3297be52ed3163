#include "screens/diplomacy_actions.h"
#include "screens/diplomacy_popup.h"
#include "screens/panel_services.h"

#include <algorithm>
#include <cstdio>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/screen_operations.h"
#include "regions/dip_offer.h"
#include "screens/binding_regions.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// A loan taken from the screens runs for a year.
constexpr int32_t kLoanTermMonths = 12;
// The event that relations broken from the screens report to both sides.
constexpr int32_t kRelationsBrokenEvent = 246;
// The relation masks toward the focus region.
constexpr uint32_t kTradeMask = 0x20;
constexpr uint32_t kFocusMaskA = 0x80000000;
constexpr uint32_t kFocusMaskB = 0x80000;
constexpr uint32_t kFirstPairLow = 0x100000, kFirstPairHigh = 0x200000;
// The treaty the region screen's quick offer proposes, with the flag value of an offered term.
constexpr int kQuickOfferTreaty = 4;
constexpr int kQuickOfferFlag = 1;
constexpr uint32_t kSecondPairLow = 0x400000, kSecondPairHigh = 0x800000;

int Local(const ActionContext& c) { return binding_regions::LocalNumber(c.world); }
int32_t Focus(const ActionContext& c) { return static_cast<int32_t>(c.ui.focusRegion); }
bool ForeignFocus(const ActionContext& c) { return c.ui.focusRegion != 0 && Focus(c) != Local(c); }
int32_t BoundNumberOf(const ActionContext& c) { return c.boundRegion != nullptr ? c.boundRegion->regionNumber : 0; }

// 138 / 2439: war on the bound region.
void DeclareWar(ActionContext& c) {
  if (c.boundRegion == nullptr) return;
  PostLocalCommand(c.world, code::kDeclareWar, {.a1 = BoundNumberOf(c)});
}

// 1946: every treaty and every loan between the player's region and the focus region ends, each
// side's command of its own, whether or not any exist.
void BreakRelations(ActionContext& c) {
  const int local = Local(c), focus = Focus(c);
  if (focus == 0) return;
  PostRegionCommand(c.world, local, code::kCancelAllTreatiesWith, {.a1 = focus, .a2 = 0, .a3 = kRelationsBrokenEvent});
  PostRegionCommand(c.world, focus, code::kCancelAllTreatiesWith, {.a1 = local, .a2 = 1, .a3 = kRelationsBrokenEvent});
  PostRegionCommand(c.world, local, code::kCancelLoansWith, {.a1 = focus, .a2 = 0});
  PostRegionCommand(c.world, focus, code::kCancelLoansWith, {.a1 = local, .a2 = 1});
}

void TakeLoan(ActionContext& c) { PostLocalCommand(c.world, code::kTakeLoan, {.a1 = kLoanTermMonths}); }

// 939: the loan the list picked (its id in the slot).
void RepayLoan(ActionContext& c) {
  const int32_t loan = c.slotValue.NumberOr(0);
  if (loan != 0) PostLocalCommand(c.world, code::kRepayLoan, {.a1 = loan});
}

void ExecuteTradeEntry(ActionContext& c) { PostLocalCommand(c.world, code::kStrikeOpposingBlocLeader, {.a1 = 0}); }

void PostRelationMask(ActionContext& c, uint32_t mask, int32_t region) {
  PostLocalCommand(c.world, code::kSetRelationMask,
                   {.a1 = static_cast<int32_t>(mask), .a2 = region, .a3 = (c.Checked() ? 1 : 0)});
}
template <uint32_t Mask>
void FocusMask(ActionContext& c) {
  PostRelationMask(c, Mask, Focus(c));
}
// 2323 / 2324: the high mask of the pair for parameter 1, else the low one.
template <uint32_t Low, uint32_t High>
void FocusMaskPair(ActionContext& c) {
  PostRelationMask(c, c.object.udef == 1 ? High : Low, Focus(c));
}
// 1048: mask obUdef toward the bound region.
void BoundRegionMask(ActionContext& c) { PostRelationMask(c, static_cast<uint32_t>(c.object.udef), BoundNumberOf(c)); }
// 1047: policy bit obUdef.
void PolicyBit(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetPolicyBit, {.a1 = c.object.udef, .a2 = (c.Checked() ? 1 : 0)});
}
// 1655: the focus region in the marker set.
void FocusMarker(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetMarker, {.a1 = Focus(c), .a2 = (c.Checked() ? 1 : 0)});
}

// 2349: the player's own mark on the other region.
void FlagRegion(ActionContext& c) { c.ui.flaggedRegions.Assign(c.otherRegion, c.Checked()); }

// 1900: the diplomacy department, then the popup; 1953: the popup with the slot's value.
void DiplomacyWithFocus(ActionContext& c) {
  if (!ForeignFocus(c)) return;
  c.ui.OpenDepartment(kDiplomacyDepartment, 0, 0);
  OpenDiplomacyPopup(c.ui, BindingValue::Number(0));
}
void DiplomacyPopupWithSlot(ActionContext& c) {
  if (ForeignFocus(c)) OpenDiplomacyPopup(c.ui, c.slotValue);
}

// 207: an offer of treaty 4 both ways with the bound region, drafted afresh and shown in the
// diplomacy popup for the player to send.
void QuickTreatyOffer(ActionContext& c) {
  const int other = BoundNumberOf(c);
  CDipOffer* draft = other != Local(c) ? c.ui.DraftOfferFor(other) : nullptr;
  if (draft == nullptr) return;
  char text[256];
  std::snprintf(text, sizeof text,
                "DIPOFFER\n%d,%d,0,3,0,0,0,0,0\nITEMSOFFER\n%d,%d\n-1\n-1\n-1\n-1\n-1\n-1\nITEMSREQUEST\n%d,%d\n-1\n-"
                "1\n-1\n-1\n-1\n-1\n\n",
                other, Local(c), kQuickOfferTreaty, kQuickOfferFlag, kQuickOfferTreaty, kQuickOfferFlag);
  draft->Clear();
  draft->ParseText(c.world, text, false);
  c.ui.focusRegion = static_cast<uint32_t>(other);
  DiplomacyWithFocus(c);
}

// 1281: the focus region steps to the next or previous active region, the player's own skipped.
void StepFocusRegion(ActionContext& c) {
  c.ui.focusRegion = static_cast<uint32_t>(NextActiveRegion(c.world, Focus(c), c.object.udef, Local(c)));
}

constexpr BodyEntry kDiplomacyBodies[] = {
    {138, DeclareWar},
    {2439, DeclareWar},
    {1946, BreakRelations},
    {938, TakeLoan},
    {939, RepayLoan},
    {2437, ExecuteTradeEntry},
    {2322, FocusMask<kTradeMask>},
    {1656, FocusMask<kFocusMaskA>},
    {1657, FocusMask<kFocusMaskB>},
    {2323, FocusMaskPair<kFirstPairLow, kFirstPairHigh>},
    {2324, FocusMaskPair<kSecondPairLow, kSecondPairHigh>},
    {1048, BoundRegionMask},
    {1047, PolicyBit},
    {1655, FocusMarker},
    {2349, FlagRegion},
    {1900, DiplomacyWithFocus},
    {1953, DiplomacyPopupWithSlot},
    {1281, StepFocusRegion},
    {207, QuickTreatyOffer},
};

}  // namespace

std::span<const BodyEntry> DiplomacyActions() { return kDiplomacyBodies; }
