#pragma once
// One scheduled action being carried out: the regions its ids name, the news parameters it raises
// and what its code changed. Shared by the executor and the code groups it hands the action to.
#include <array>
#include <cstdint>

class CRegion;
class CWorld;
struct ScheduledAction;

// The action codes that the code groups carry out.
namespace scheduled_action_code {
inline constexpr uint32_t kNews = 1;
inline constexpr uint32_t kWar = 2;
inline constexpr uint32_t kBreakAlliance = 3;
inline constexpr uint32_t kAlliance = 4;
inline constexpr uint32_t kTreaty = 5;
inline constexpr uint32_t kDeal = 6;
inline constexpr uint32_t kDealBetween = 7;
inline constexpr uint32_t kAnnex = 8;
inline constexpr uint32_t kUnitsHandedOver = 9;
inline constexpr uint32_t kUnitsAtBase = 10;
inline constexpr uint32_t kStartHex = 11;
inline constexpr uint32_t kMapMarker = 12;
inline constexpr uint32_t kReadiness = 13;
inline constexpr uint32_t kRelations = 14;
inline constexpr uint32_t kTreasury = 15;
inline constexpr uint32_t kProductStock = 16;
inline constexpr uint32_t kRegimeChange = 17;
inline constexpr uint32_t kStatusTowardBlocLeader = 18;
inline constexpr uint32_t kStatusJoiningOther = 19;
inline constexpr uint32_t kLeader = 20;
inline constexpr uint32_t kAlignmentShift = 21;
inline constexpr uint32_t kTechnologies = 22;
inline constexpr uint32_t kRateAndLevel = 24;
inline constexpr uint32_t kHexMarks = 25;
inline constexpr uint32_t kFlagNumber = 26;
inline constexpr uint32_t kCapital = 29;
inline constexpr uint32_t kPeoples = 30;
inline constexpr uint32_t kStatusWithAlignment = 31;
inline constexpr uint32_t kLeaderWithTerm = 32;
inline constexpr uint32_t kTheatreMarks = 33;
inline constexpr uint32_t kUnitsAtHex = 34;
inline constexpr uint32_t kOpinionEffects = 35;
inline constexpr uint32_t kStrikeAtHex = 36;
inline constexpr uint32_t kStrikeEntry = 38;
inline constexpr uint32_t kMobilisation = 39;
inline constexpr uint32_t kReturnLand = 40;
inline constexpr uint32_t kStrikeOnUnit = 41;
inline constexpr uint32_t kHexLine = 42;
inline constexpr uint32_t kReturnLandOfArea = 43;
inline constexpr uint32_t kReturnHex = 44;
inline constexpr uint32_t kConditionCheck = 45;
inline constexpr uint32_t kGameEnd = 46;
inline constexpr uint32_t kResetTreatiesAndCapital = 48;
inline constexpr uint32_t kAlignment = 53;
inline constexpr uint32_t kLast = 53;
}  // namespace scheduled_action_code

struct ScheduledActionRun {
  CWorld& world;
  const ScheduledAction& action;
  CRegion& acting;
  // The other region: the one the other id names, or slot 0's region when the id is 0 (`named`
  // false), or null when there is no slot 0 either.
  CRegion* other;
  bool otherNamed;
  // The news parameters P1..P4 (the acting region's slot, the other's, 0, 0 unless the code says).
  std::array<uint32_t, 4> news{};
  // Cleared by a condition check (code 45) that fails: the action then counts as not run.
  bool ran = true;

  int OtherSlot() const;
  // The other region when the action names one; the codes that need another region stop without.
  CRegion* NamedOther() const { return otherNamed ? other : nullptr; }
};

// The code groups: each carries out the codes it knows and returns false for any other code.
bool RunDiplomacyAction(ScheduledActionRun& run);
bool RunUnitAction(ScheduledActionRun& run);
bool RunRegionAction(ScheduledActionRun& run);

// Calls `change` for the working copy, then for the confirmed copy, as a command's two passes would,
// so that the outstanding-change count of the region ends where it began.
template <typename Change>
void InBothCopies(Change&& change) {
  change(false);
  change(true);
}
