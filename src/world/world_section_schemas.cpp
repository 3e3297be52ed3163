// Schemas of the world's sections: terrain, the scenario's game settings ("GMC"), the two one-key
// sections that start work elsewhere ("MAP", "SAV"), continents, theatres and pictures.
#include "data/schema_build.h"
#include "world/continent_row.h"
#include "world/session_settings.h"
#include "world/terrain_type.h"
#include "world/theatre_records.h"
#include "world/world.h"
#include "world/world_sections.h"

namespace {

using F = FieldType;
using T = TerrainType;
using H = TheatreRecord;

using S = SessionSettings;
namespace o = session_options;
namespace u = session_setup;
namespace c = scenario_flags;

// Entries write straight into the live settings, since the supply hands out world.sessionSettings
// itself. Flag entries share a word and differ by mask: the c:: masks belong to scenarioFlags, o::
// to optionFlags and u:: to setupFlags, and a mask paired with another member would set an
// unrelated bit. An entry without a key takes the next value of the keyed entry before it, so
// "startymd:" fills year, month and day in that order and "victoryhex:" both elements of
// victoryHex; nothing may be put between them.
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
// 66 entries with a key, 5 that continue one (month and day twice, and victoryHex[1]) and the end
// marker make 72. A new key raises the first number, a further value of an existing key the
// second.
static_assert(std::size(kGmc) == 66 + 5 + 1);

// The name goes into the supply's own OneText, not into the world; EndRecord acts on it once the
// record is complete. Unlike the GMC keys, this one and "savfile" are spelled without a colon.
constexpr DataField kMap[] = {Key<OneText, &OneText::text>("mapfile", F::kText), EndOfSchema()};
// Same shape as kMap: only the slot it is registered under makes EndRecord start a saved game
// instead of reading a map.
constexpr DataField kSav[] = {Key<OneText, &OneText::text>("savfile", F::kText), EndOfSchema()};

// The columns of one of the 16 terrain groups.
template <size_t G>
consteval std::array<DataField, 20> TerrainGroup() {
  // The record's arrays are indexed by kind first and group second, while the file lists one whole
  // group after another, so G is the second index throughout. The 20 columns are six bytes, six
  // floats and eight flags. Bits 0x4 and 0x1 of both flag words come among the first eight
  // columns, bits 0x8 and 0x2 among the last eight. The order here is the file's column order, so
  // swapped entries would still compile but fill the wrong members.
  return Fields(VT_AT(T, groupBytes[0][G], F::kUInt8), VT_AT(T, groupValues[0][G], F::kFloat),
                VT_AT(T, groupFlags[0][G], F::kFlag, 0x4u), VT_AT(T, groupFlags[0][G], F::kFlag, 0x1u),
                VT_AT(T, groupBytes[1][G], F::kUInt8), VT_AT(T, groupValues[1][G], F::kFloat),
                VT_AT(T, groupFlags[1][G], F::kFlag, 0x4u), VT_AT(T, groupFlags[1][G], F::kFlag, 0x1u),
                VT_AT(T, groupBytes[2][G], F::kUInt8), VT_AT(T, groupBytes[3][G], F::kUInt8),
                VT_AT(T, groupValues[2][G], F::kFloat), VT_AT(T, groupValues[3][G], F::kFloat),
                VT_AT(T, groupFlags[0][G], F::kFlag, 0x8u), VT_AT(T, groupFlags[0][G], F::kFlag, 0x2u),
                VT_AT(T, groupBytes[4][G], F::kUInt8), VT_AT(T, groupBytes[5][G], F::kUInt8),
                VT_AT(T, groupValues[4][G], F::kFloat), VT_AT(T, groupValues[5][G], F::kFloat),
                VT_AT(T, groupFlags[1][G], F::kFlag, 0x8u), VT_AT(T, groupFlags[1][G], F::kFlag, 0x2u));
}

// The group numbers come as a pack because TerrainGroup needs its number as a template argument,
// which a loop variable could not be. The length of the result follows from its parts, hence the
// deduced return type.
template <size_t... G>
consteval auto TerrainSchema(std::index_sequence<G...>) {
  // One flag column per mask, in this order: the third of them stands for 0x4 in terrainFlags.
  constexpr uint32_t kTerrainFlagMasks[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20};
  // Forty columns come before the groups: the name, 6 bytes, 16 integers, 4 floats, 3 integers, 6
  // flags and 4 counts. Group G therefore starts at column 40 + 20 * G, counted from 0: group 0 at
  // 40, group 2 at 80. The pack expands in ascending G, which keeps the groups in file order. The
  // end marker must come once, after the last group, so TerrainGroup returns none of its own.
  return JoinFields(Fields(Column<T, &T::name>(F::kText), VT_AT(T, bytes4[0], F::kUInt8),
                           VT_AT(T, bytes4[1], F::kUInt8), VT_AT(T, bytes4[2], F::kUInt8),
                           VT_AT(T, bytes4[3], F::kUInt8), VT_AT(T, bytes4[4], F::kUInt8),
                           VT_AT(T, bytes4[5], F::kUInt8), Column<T, &T::values12>(F::kInt32, 16),
                           Column<T, &T::factors76>(F::kFloat, 4), VT_AT(T, words92[0], F::kInt32),
                           VT_AT(T, words92[1], F::kInt32), VT_AT(T, words92[2], F::kInt32)),
                    FlagColumns<T, &T::terrainFlags>(kTerrainFlagMasks),
                    Fields(VT_AT(T, counts108[0], F::kInt32), VT_AT(T, counts108[1], F::kInt32),
                           VT_AT(T, counts108[2], F::kInt32), VT_AT(T, counts108[3], F::kInt32)),
                    TerrainGroup<G>()..., Fields(EndOfSchema()));
}

// The sequence runs from 0 to kTerrainGroupCount - 1, so a higher count would make the schema
// expect 20 more columns per added group at the end of a line.
constexpr auto kTerrain = TerrainSchema(std::make_index_sequence<kTerrainGroupCount>());

// Covers the name alone, so the numbers a TERRAIN line gave the same row stay. The row number is
// no field here: the supply reads it with FirstColumn.
constexpr DataField kTerrainText[] = {Column<T, &T::name>(F::kText), EndOfSchema()};

// Shares the rows of world.theatres with kTheatresText; the supply picks a row by number and does
// not reset it first.
constexpr DataField kTheatres[] = {Column<H, &H::name>(F::kText),        Column<H, &H::secondText>(F::kText),
                                   Column<H, &H::value8>(F::kInt32),     VT_AT(H, words12[0], F::kInt16),
                                   VT_AT(H, words12[1], F::kInt16),      EndOfSchema()};

// Stops before words12: a THEATRESTEXT line replaces both texts and value8 and leaves words12 as
// it was.
constexpr DataField kTheatresText[] = {Column<H, &H::name>(F::kText), Column<H, &H::secondText>(F::kText),
                                       Column<H, &H::value8>(F::kInt32), EndOfSchema()};

using G = PictureRecord;
// The order goes through the four bytes of the word, lowest first, for one bit before moving to
// the next lower bit, and uses only the upper four bits of each byte. Column n, from 0, has the
// mask (0x80 >> n / 4) << 8 * (n % 4): column 5 gives 0x40 << 8 = 0x4000.
constexpr uint32_t kPictureFlagMasks[] = {0x80,       0x8000, 0x800000, 0x80000000, 0x40,     0x4000,
                                          0x400000,   0x40000000, 0x20, 0x2000,     0x200000, 0x20000000,
                                          0x10,       0x1000, 0x100000, 0x10000000};
// Both flag words use the one mask table, so reordering it moves the columns of flags4 and flags12
// alike. A line has 4 + 16 + 4 + 16 + 2 + 4 + 1 = 47 columns, the scale last.
constexpr auto kPicnums = JoinFields(Fields(Column<G, &G::bytes0>(F::kUInt8, 4)),
                                     FlagColumns<G, &G::flags4>(kPictureFlagMasks),
                                     Fields(Column<G, &G::bytes8>(F::kUInt8, 4)),
                                     FlagColumns<G, &G::flags12>(kPictureFlagMasks),
                                     Fields(Column<G, &G::words16>(F::kUInt16, 2), Column<G, &G::meshNames>(F::kText, 4),
                                            Column<G, &G::scale>(F::kFloat), EndOfSchema()));

// The supply takes row numbers from 1, so no line can fill row 0.
constexpr DataField kContinents[] = {Column<ContinentRow, &ContinentRow::name>(F::kText),
                                     Column<ContinentRow, &ContinentRow::value>(F::kInt32), EndOfSchema()};

// Ties a section's name in the file to its schema and to the slot that WorldSectionSupply switches
// on. A section added here also needs a case in BeginRecord, which otherwise returns null for it.
constexpr SectionDefinition kSections[] = {
    {section_slot::kTerrain, "TERRAIN", kTerrain},
    {section_slot::kGmc, "GMC", kGmc},
    {section_slot::kPicnums, "PICNUMS", kPicnums},
    {section_slot::kMap, "MAP", kMap},
    {section_slot::kContinents, "CONTINENTS", kContinents},
    {section_slot::kSav, "SAV", kSav},
    {section_slot::kTerrainText, "TERRAINTEXT", kTerrainText},
    {section_slot::kTheatresText, "THEATRESTEXT", kTheatresText},
    {section_slot::kTheatres, "THEATRES", kTheatres},
};

}  // namespace

// The span points at a table of static storage, so it and the addresses of its elements stay valid
// for the whole run.
std::span<const SectionDefinition> WorldSectionDefinitions() { return kSections; }
