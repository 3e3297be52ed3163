// Schemas of the scenario's game settings ("GMC") and of the two one-key sections that start work
// elsewhere ("MAP", "SAV").
#include "data/game_schemas.h"
#include "data/game_sections.h"
#include "data/schema_build.h"
#include "world/session_settings.h"

namespace {

using F = FieldType;
using S = SessionSettings;
namespace o = session_options;
namespace u = session_setup;
namespace c = scenario_flags;

constexpr DataField kGmc[] = {
    Key<S, &S::playSetFile>("playsetfile:", F::kText),
    Key<S, &S::inclFile>("inclfile:", F::kText),
    Key<S, &S::nextUpMap>("nextupmap:", F::kText),
    Key<S, &S::scenarioFlags>("oldformat:", F::kFlag, 0, c::kOldFormat),
    Key<S, &S::mapLevel>("maplevel:", F::kInt32),
    Key<S, &S::scenarioFlags>("mapmission:", F::kFlag, 0, c::kMapMission),
    Key<S, &S::mapMusic>("mapmusic:", F::kUInt8),
    Key<S, &S::scenarioFlags>("campaignstart:", F::kFlag, 0, c::kCampaignStart),
    Key<S, &S::campaignVictory>("cvictorycond:", F::kUInt8),
    Key<S, &S::winChoices>("numwinchoice:", F::kUInt8),
    Key<S, &S::loseChoices>("numlosechoice:", F::kUInt8),
    Key<S, &S::victoryType>("svictorycond:", F::kUInt8),
    Key<S, &S::difficulty>("difficulty:", F::kUInt8, 3),
    Key<S, &S::resources>("resources:", F::kUInt8),
    Key<S, &S::initialFunds>("initialfunds:", F::kUInt8),
    Key<S, &S::reserveLimit>("reservelimit:", F::kUInt8),
    Key<S, &S::aiStance>("aistance:", F::kUInt8),
    Key<S, &S::gameLength>("gamelength:", F::kUInt8),
    Key<S, &S::techTreeDefault>("techtreedefault:", F::kUInt8),
    Key<S, &S::startYear>("startyear:", F::kInt32),
    Key<S, &S::turnLength>("turnlength:", F::kInt32),
    VT_AT(S, startYmd.year, F::kInt16, 0u, "startymd:"),
    VT_AT(S, startYmd.month, F::kUInt8),
    VT_AT(S, startYmd.day, F::kUInt8),
    VT_AT(S, victoryYmd.year, F::kInt16, 0u, "victoryymd:"),
    VT_AT(S, victoryYmd.month, F::kUInt8),
    VT_AT(S, victoryYmd.day, F::kUInt8),
    VT_AT(S, victoryHex[0], F::kInt16, 0u, "victoryhex:"),
    VT_AT(S, victoryHex[1], F::kInt16),
    Key<S, &S::victoryTech>("victorytech:", F::kInt32),
    Key<S, &S::regionAllies>("regionallies:", F::kInt16),
    Key<S, &S::regionAxis>("regionaxis:", F::kInt16),
    Key<S, &S::fastForwardDays>("fastfwddays:", F::kFloat),
    Key<S, &S::optionFlags>("fogofwar:", F::kFlag, 0, o::kFogOfWar),
    Key<S, &S::optionFlags>("gamespeedlock:", F::kFlag, 0, o::kGameSpeedLock),
    Key<S, &S::optionFlags>("teamplay:", F::kFlag, 0, o::kTeamPlay),
    Key<S, &S::optionFlags>("norangemult:", F::kFlag, 0, o::kNoRangeMult),
    Key<S, &S::optionFlags>("advfogofwar:", F::kFlag, 0, o::kAdvFogOfWar),
    Key<S, &S::optionFlags>("nomisrangemult:", F::kFlag, 0, o::kNoMisRangeMult),
    Key<S, &S::optionFlags>("regionequip:", F::kFlag, 0, o::kRegionEquip),
    Key<S, &S::optionFlags>("nospotrangemult:", F::kFlag, 0, o::kNoSpotRangeMult),
    Key<S, &S::optionFlags>("nocapitalmove:", F::kFlag, 0, o::kNoCapitalMove),
    Key<S, &S::optionFlags>("limitdareffect:", F::kFlag, 0, o::kLimitDarEffect),
    Key<S, &S::optionFlags>("limitmareffect:", F::kFlag, 0, o::kLimitMarEffect),
    Key<S, &S::optionFlags>("wminvolve:", F::kFlag, 0, o::kWmInvolve),
    Key<S, &S::optionFlags>("wmduse:", F::kFlag, 0, o::kWmdUse),
    Key<S, &S::optionFlags>("fastbuild:", F::kFlag, 0, o::kFastBuild),
    Key<S, &S::optionFlags>("govchoice:", F::kFlag, 0, o::kGovChoice),
    Key<S, &S::optionFlags>("onlyhostspeed:", F::kFlag, 0, o::kOnlyHostSpeed),
    Key<S, &S::optionFlags>("tbclocktype:", F::kFlag, 0, o::kTbClockType),
    Key<S, &S::optionFlags>("elimobserve:", F::kFlag, 0, o::kElimObserve),
    Key<S, &S::optionFlags>("grouployaltymerge:", F::kFlag, 0, o::kGroupLoyaltyMerge),
    Key<S, &S::optionFlags>("groupresearchmerge:", F::kFlag, 0, o::kGroupResearchMerge),
    Key<S, &S::optionFlags>("missilenolimit:", F::kFlag, 0, o::kMissileNoLimit),
    Key<S, &S::optionFlags>("alliedvictory:", F::kFlag, 0, o::kAlliedVictory),
    Key<S, &S::optionFlags>("restricttechtrade:", F::kFlag, 0, o::kRestrictTechTrade),
    Key<S, &S::optionFlags>("lockspload:", F::kFlag, 0, o::kLockSpLoad),
    Key<S, &S::optionFlags>("limitinscenario:", F::kFlag, 0, o::kLimitInScenario),
    Key<S, &S::optionFlags>("hotrelations:", F::kFlag, 0, o::kHotRelations),
    Key<S, &S::setupFlags>("debtfree:", F::kFlag, 0, u::kDebtFree),
    Key<S, &S::setupFlags>("nounits:", F::kFlag, 0, u::kNoUnits),
    Key<S, &S::setupFlags>("regionfallunitdie:", F::kFlag, 0, u::kRegionFallUnitDie),
    Key<S, &S::setupFlags>("thirdpartyrel:", F::kFlag, 0, u::kThirdPartyRel),
    Key<S, &S::setupFlags>("unexpulsion:", F::kFlag, 0, u::kUnExpulsion),
    Key<S, &S::setupFlags>("dipunitreal:", F::kFlag, 0, u::kDipUnitReal),
    Key<S, &S::setupFlags>("noelecsale:", F::kFlag, 0, u::kNoElecSale),
    Key<S, &S::approvalEffect>("approvaleff:", F::kUInt8),
    Key<S, &S::wmdEffect>("wmdeff:", F::kUInt8),
    Key<S, &S::randomEvents>("randomevents:", F::kUInt8),
    Key<S, &S::defaultRegion>("defaultregion:", F::kUInt16),
    Key<S, &S::relationsEffect>("relationseffect:", F::kUInt8),
    EndOfSchema()};
static_assert(std::size(kGmc) == 66 + 5 + 1);

constexpr DataField kMap[] = {Key<OneText, &OneText::text>("mapfile", F::kText), EndOfSchema()};
constexpr DataField kSav[] = {Key<OneText, &OneText::text>("savfile", F::kText), EndOfSchema()};

}  // namespace

std::span<const DataField> SessionSchema(int slot) {
  switch (slot) {
    case section_slot::kGmc: return kGmc;
    case section_slot::kMap: return kMap;
    case section_slot::kSav: return kSav;
    default: return {};
  }
}
