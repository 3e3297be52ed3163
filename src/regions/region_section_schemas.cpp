// Schemas of the region sections of a scenario.
#include "data/schema_build.h"
#include "regions/region_sections.h"
#include "world/region.h"
#include "world/region_relation_row.h"
#include "world/region_text.h"

namespace {

using F = FieldType;
using R = RegionSectionEntry;

// Each column ties a keyword to one field of the entry, with the type to read and, for flags, the
// bit to set. Most fields are reached through the entry's region, but the two availability texts
// stay in the entry itself. The eight flag columns from spawncmdunit to keepregion share
// regionFlags, and two more share stateFlags, so each needs its own mask. Policy and capital
// fields go to the confirmed copy only; nothing in this table fills the working one. The end
// marker must stay last.
constexpr DataField kCvp[] = {
    VT_AT(R, region->name, F::kText, 0u, "regionname"),
    VT_AT(R, region->blockNum, F::kUInt8, 0u, "blocknum"),
    VT_AT(R, region->altBlockNum, F::kUInt8, 0u, "altblocknum"),
    VT_AT(R, region->continentNum, F::kUInt8, 0u, "continentnum"),
    VT_AT(R, region->govType, F::kUInt8, 0u, "govtype"),
    VT_AT(R, region->flagNum, F::kInt16, 0u, "flagnum"),
    VT_RUN(R, region->musicTrack, F::kUInt8, 4, 0u, "musictrack"),
    VT_AT(R, region->regionColor, F::kUInt32, 0u, "regioncolor"),
    VT_AT(R, region->politic, F::kFloat, 0u, "politic"),
    VT_AT(R, region->refPopulation, F::kFloat, 0u, "refpopulation"),
    VT_AT(R, region->popTotalArmy, F::kFloat, 0u, "poptotalarmy"),
    VT_AT(R, region->popMinReserve, F::kFloat, 0u, "popminreserve"),
    VT_AT(R, region->treasury, F::kFloat, 0u, "treasury"),
    VT_AT(R, region->nationalDebtGdp, F::kFloat, 0u, "nationaldebtgdp"),
    VT_AT(R, region->techLevel, F::kFloat, 0u, "techlevel"),
    VT_AT(R, region->civApproval, F::kFloat, 0u, "civapproval"),
    VT_AT(R, region->milApproval, F::kFloat, 0u, "milapproval"),
    VT_AT(R, region->loyalty, F::kFloat, 0u, "loyalty"),
    VT_AT(R, region->prodEfficiency, F::kFloat, 0u, "prodefficiency"),
    VT_AT(R, region->playerAgenda, F::kUInt8, 0u, "playeragenda"),
    VT_AT(R, region->playerAiStance, F::kUInt8, 0u, "playeraistance"),
    Column<R, &R::worldAvailText>(F::kText, 0, 0, "worldavail"),
    Column<R, &R::armsAvailText>(F::kText, 0, 0, "armsavail"),
    VT_AT(R, region->worldIntegrity, F::kFloat, 0u, "worldintegrity"),
    VT_AT(R, region->treatyIntegrity, F::kFloat, 0u, "treatyintegrity"),
    VT_AT(R, region->envRating, F::kFloat, 0u, "envrating"),
    VT_AT(R, region->domSubsidyRating, F::kFloat, 0u, "domsubsidyrating"),
    VT_AT(R, region->milSubsidyRating, F::kFloat, 0u, "milsubsidyrating"),
    VT_AT(R, region->creditRating, F::kFloat, 0u, "creditrating"),
    VT_AT(R, region->tourismRating, F::kFloat, 0u, "tourismrating"),
    VT_AT(R, region->literacy, F::kFloat, 0u, "literacy"),
    VT_AT(R, region->lifeExp, F::kFloat, 0u, "lifeexp"),
    VT_AT(R, region->unemployment, F::kFloat, 0u, "unemployment"),
    VT_AT(R, region->crimeRate, F::kFloat, 0u, "crimerate"),
    VT_AT(R, region->gdpc, F::kFloat, 0u, "gdpc"),
    VT_AT(R, region->inflation, F::kFloat, 0u, "inflation"),
    VT_AT(R, region->alertLevel, F::kFloat, 0u, "alertlevel"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kSpawnCommandUnit, "spawncmdunit"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kNoCapitalLand, "nocapland"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kMasterData, "masterdata"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kInScenario, "inscenario"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kNonPlayable, "nonplayable"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kTimeoutVictory, "timeoutvictory"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kLossForceEnd, "lossforceend"),
    VT_AT(R, region->regionFlags, F::kFlag, region_flags::kKeepRegion, "keepregion"),
    VT_AT(R, region->confirmed.milSpendSalary, F::kFloat, 0u, "milspendsalary"),
    VT_AT(R, region->confirmed.milSpendMaint, F::kFloat, 0u, "milspendmaint"),
    VT_AT(R, region->confirmed.researchLevels[0], F::kFloat, 0u, "milspendresearch"),
    VT_AT(R, region->confirmed.religionState, F::kUInt8, 0u, "religionstate"),
    VT_AT(R, region->confirmed.defcon, F::kInt32, 0u, "defcon"),
    VT_AT(R, region->confirmed.stateFlags, F::kFlag, state_flags::kWorldMarketMember, "bwmmember"),
    VT_AT(R, region->confirmed.stateFlags, F::kFlag, state_flags::kConscription, "bconscript"),
    VT_AT(R, region->confirmed.forcesPlan, F::kUInt8, 0u, "forcesplan"),
    VT_AT(R, region->confirmed.capitalX, F::kInt16, 0u, "capitalx"),
    VT_AT(R, region->confirmed.capitalY, F::kInt16, 0u, "capitaly"),
    VT_RUN(R, region->influence, F::kUInt8, 4, 0u, "influence"),
    VT_RUN(R, region->influenceVal, F::kFloat, 4, 0u, "influenceval"),
    VT_AT(R, region->fanaticism, F::kFloat, 0u, "fanaticism"),
    VT_AT(R, region->racePrimary, F::kUInt8, 0u, "RacePrimary"),
    VT_AT(R, region->raceSecondary, F::kUInt8, 0u, "RaceSecondary"),
    VT_AT(R, region->coupPossibility, F::kFloat, 0u, "couppossibility"),
    VT_AT(R, region->revoltPossibility, F::kFloat, 0u, "revoltpossibility"),
    VT_AT(R, region->independenceDesire, F::kFloat, 0u, "independencedesire"),
    VT_AT(R, region->parentLoyalty, F::kFloat, 0u, "parentloyalty"),
    VT_AT(R, region->independenceTarget, F::kUInt32, 0u, "independencetarget"),
    VT_AT(R, region->sphere, F::kFloat, 0u, "sphere"),
    VT_AT(R, region->civilianSphere, F::kFloat, 0u, "civiliansphere"),
    VT_AT(R, region->parentRegion, F::kUInt16, 0u, "parentregion"),
    VT_AT(R, region->theatreHome, F::kUInt8, 0u, "theatrehome"),
    EndOfSchema()};
// There are 69 columns and the end marker. A run of four values, such as musictrack, counts as one
// column. A column added or dropped by accident stops the build here, so the number has to be
// changed along with the table.
static_assert(std::size(kCvp) == 69 + 1);

// The record here is the region itself, not a section entry. All six columns are bits of the same
// regionFlags word and have no keyword, only a mask, so their order matters and differs from that
// of the same flags in the CVP table. The master data and keep region flags are not among them and
// can be set only through CVP.
constexpr DataField kRegionScen[] = {
    Column<CRegion, &CRegion::regionFlags>(F::kFlag, 0, region_flags::kInScenario),
    Column<CRegion, &CRegion::regionFlags>(F::kFlag, 0, region_flags::kTimeoutVictory),
    Column<CRegion, &CRegion::regionFlags>(F::kFlag, 0, region_flags::kLossForceEnd),
    Column<CRegion, &CRegion::regionFlags>(F::kFlag, 0, region_flags::kSpawnCommandUnit),
    Column<CRegion, &CRegion::regionFlags>(F::kFlag, 0, region_flags::kNoCapitalLand),
    Column<CRegion, &CRegion::regionFlags>(F::kFlag, 0, region_flags::kNonPlayable),
    EndOfSchema()};

// One row holds three floats, kept in consecutive words in the order of the columns.
constexpr DataField kRegionProducts[] = {VT_AT(RegionProductRow, word[0], F::kFloat),
                                         VT_AT(RegionProductRow, word[1], F::kFloat),
                                         VT_AT(RegionProductRow, word[2], F::kFloat), EndOfSchema()};

// "REGIONSOCIALS" and "REGIONRELIGIONS": the record is the one float.
constexpr DataField kOneFloat[] = {Reach<float, [](float& value, int32_t) { return &value; }>(F::kFloat, 0, 1),
                                   EndOfSchema()};

// One record is a list of up to 32 region numbers. GROUPING and REGIONINCL both use this schema,
// so a change to the length affects both, and the array in RegionIdRow must have room for it.
constexpr DataField kRegionIds[] = {Column<RegionIdRow, &RegionIdRow::values>(F::kInt32, 32), EndOfSchema()};

// Only one 16-bit value is described, so larger numbers do not fit. REGIONTECHS and
// REGIONUNITDESIGNS share the schema.
constexpr DataField kRegionIdPair[] = {Column<RegionIdPair, &RegionIdPair::value>(F::kUInt16), EndOfSchema()};

// The order is what CRegion::ApplyRelationDelta relies on. The first value is the id of the other
// region, and a row with 0 or less there is skipped. The second is the marker: -1 sets war on both
// sides, a number from 1 to below kTreatySlotCount sets that treaty, and 0 does neither. The three
// factors are added to opinion, regard and tension in turn, with tension kept at 0 or above.
constexpr DataField kCvpRel[] = {VT_AT(RegionRelationRow, values[0], F::kInt32),
                                 VT_AT(RegionRelationRow, values[1], F::kInt32),
                                 VT_AT(RegionRelationRow, factors[0], F::kFloat),
                                 VT_AT(RegionRelationRow, factors[1], F::kFloat),
                                 VT_AT(RegionRelationRow, factors[2], F::kFloat), EndOfSchema()};

// Three texts for each entry, stored in the order of the columns.
constexpr DataField kRegionText[] = {VT_AT(RegionTextEntry, texts[0], F::kText),
                                     VT_AT(RegionTextEntry, texts[1], F::kText),
                                     VT_AT(RegionTextEntry, texts[2], F::kText), EndOfSchema()};

// Each row joins a slot, the section's name in the scenario and the schema of its records. Eleven
// sections use eight schemas, so an edit to a shared one changes every section that names it. A
// new section needs its own slot as well as a row here.
constexpr SectionDefinition kSections[] = {
    {section_slot::kCvp, "CVP", kCvp},
    {section_slot::kGrouping, "GROUPING", kRegionIds},
    {section_slot::kRegionIncl, "REGIONINCL", kRegionIds},
    {section_slot::kRegionText, "REGIONTEXT", kRegionText},
    {section_slot::kRegionTechs, "REGIONTECHS", kRegionIdPair},
    {section_slot::kRegionUnitDesigns, "REGIONUNITDESIGNS", kRegionIdPair},
    {section_slot::kRegionProducts, "REGIONPRODUCTS", kRegionProducts},
    {section_slot::kRegionSocials, "REGIONSOCIALS", kOneFloat},
    {section_slot::kRegionReligions, "REGIONRELIGIONS", kOneFloat},
    {section_slot::kRegionScen, "REGIONSCEN", kRegionScen},
    {section_slot::kCvpRel, "CVPREL", kCvpRel},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and callers need not
// copy it. The tables above are local to this file, and this is the way to reach them from
// outside; the elements are constant.
std::span<const SectionDefinition> RegionSectionDefinitions() { return kSections; }
