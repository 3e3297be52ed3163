// Schemas of the game-data sections of the regions: the world economy, leaders, technologies and
// their effect texts, event definitions, the cabinet and treaty tables and the world votes.
#include <string>

#include "data/schema_build.h"
#include "regions/region_sections.h"
#include "world/cabinet_tables.h"
#include "world/game_data_records.h"
#include "world/treaty_definition.h"
#include "world/world_vote.h"

namespace {

using F = FieldType;
using W = WorldEconomyTable;
using M = WorldMarketRow;
using L = LeaderRecord;
using K = TechRecord;  // knowledge
using V = EventDefinition;

// Each entry pairs a key text with a member, unlike the Column tables below, which carry no names.
// A number after the type is the element count, as in the 22 battle strength defaults.
constexpr DataField kWmData[] = {
    Key<W, &W::gdpcBase>("gdpcbase", F::kFloat),        Key<W, &W::wmRelRate>("wmrelrate", F::kFloat),
    Key<W, &W::primeRate>("primerate", F::kFloat),      Key<W, &W::socAdj>("socadj", F::kFloat),
    Key<W, &W::battStrDefault>("battstrdefault", F::kFloat, 22),
    Key<W, &W::hexResMults>("hexresmults", F::kFloat, 8),
    Key<W, &W::socialDefaults>("socialdefaults", F::kFloat, 8), EndOfSchema()};

// These fields describe one product row of the world market. The flag entry touches only bit 0x1
// of the terrain word, and the last key fills an array of 12 floats.
constexpr DataField kWmProdData[] = {
    Key<M, &M::baseCost>("wmbasecost", F::kFloat),
    Key<M, &M::fullCost>("wmfullcost", F::kFloat),
    Key<M, &M::nodeProduction>("wmnodeproduction", F::kFloat),
    Key<M, &M::prodPerPersonMax>("wmprodperpersonmax", F::kFloat),
    Key<M, &M::prodPerPersonMin>("wmprodperpersonmin", F::kFloat),
    Key<M, &M::margin>("wmmargin", F::kFloat),
    Key<M, &M::urbanProduction>("wmurbanproduction", F::kFloat),
    Key<M, &M::terrainFlags>("bwmterrain", F::kFlag, 0, 0x1),
    Key<M, &M::produceFrom>("producefrom", F::kFloat, 12),
    EndOfSchema()};

// The place of an entry is its column number, counted from 0, so inserting or removing one shifts
// every later column. Columns 10 and 16 are values44[0] and values68[0], the two minister skills
// that finance_departments.cpp reads from the stored record at offsets 44 and 68. Changing the
// order here would put other data into those skills.
constexpr DataField kPeople[] = {
    Column<L, &L::status>(F::kInt32),          VT_AT(L, names[0], F::kText),
    VT_AT(L, names[1], F::kText),              VT_AT(L, names[2], F::kText),
    VT_AT(L, names[3], F::kText),              Column<L, &L::leaderFlags>(F::kFlag, 0, 0x1),
    Column<L, &L::race>(F::kInt32),            Column<L, &L::baseYear>(F::kInt32),
    Column<L, &L::usable>(F::kInt32),          Column<L, &L::politics>(F::kFloat),
    VT_AT(L, values44[0], F::kFloat),          VT_AT(L, values44[1], F::kFloat),
    VT_AT(L, values44[2], F::kFloat),          Column<L, &L::secondHomeRegion>(F::kInt32),
    Column<L, &L::homeRegion>(F::kInt32),      Column<L, &L::pictureNumber>(F::kInt32),
    VT_AT(L, values68[0], F::kFloat),          VT_AT(L, values68[1], F::kFloat),
    Column<L, &L::word76>(F::kUInt32),         Column<L, &L::words132>(F::kUInt32, 6),
    EndOfSchema()};

// An entry with a count of 2 fills two neighbouring elements but takes one place in the order, so
// the prerequisites are column 3 and the next entry is column 4. Columns 11 to 16 share one flag
// word, each with its own bit from 0x1 to 0x20.
constexpr DataField kTtr[] = {
    Column<K, &K::category>(F::kUInt8),         Column<K, &K::levelByte>(F::kUInt8),
    Column<K, &K::word2>(F::kInt16),            Column<K, &K::prerequisites>(F::kInt16, 2),
    Column<K, &K::bytes16>(F::kUInt8, 2),       Column<K, &K::values20>(F::kFloat, 2),
    Column<K, &K::cost>(F::kFloat),             Column<K, &K::time>(F::kFloat),
    VT_AT(K, values36[0], F::kFloat),           VT_AT(K, values36[1], F::kFloat),
    VT_AT(K, values36[2], F::kFloat),           Column<K, &K::techFlags>(F::kFlag, 0, 0x1),
    Column<K, &K::techFlags>(F::kFlag, 0, 0x2), Column<K, &K::techFlags>(F::kFlag, 0, 0x4),
    Column<K, &K::techFlags>(F::kFlag, 0, 0x8), Column<K, &K::techFlags>(F::kFlag, 0, 0x10),
    Column<K, &K::techFlags>(F::kFlag, 0, 0x20), Column<K, &K::value52>(F::kFloat),
    EndOfSchema()};

// Name and description go into the same record type as the figures above, but come from a section
// of their own.
constexpr DataField kTtrText[] = {Column<K, &K::name>(F::kText), Column<K, &K::description>(F::kText), EndOfSchema()};

// The order must agree with the column numbers that event_table.h relies on: counting from 0,
// column 6 is byte8, column 9 is word16, column 20 is the four bytes of bytes52 and column 21 is
// byte56. Columns 7 and 8 set bits 0x1 and 0x4 of one flag word; bit 0x2 has no column here.
constexpr DataField kNewsItems[] = {
    Column<V, &V::deliveryFlags>(F::kUInt8),       Column<V, &V::category>(F::kUInt8),
    Column<V, &V::level>(F::kUInt8),               Column<V, &V::importance>(F::kUInt8),
    Column<V, &V::recurrenceKind>(F::kUInt8),      Column<V, &V::recurrenceParameter>(F::kUInt8),
    Column<V, &V::byte8>(F::kUInt8),               Column<V, &V::eventFlags>(F::kFlag, 0, 0x1),
    Column<V, &V::eventFlags>(F::kFlag, 0, 0x4),   Column<V, &V::word16>(F::kUInt32),
    Column<V, &V::sound>(F::kUInt16),              VT_AT(V, words22[0], F::kUInt16),
    VT_AT(V, words22[1], F::kUInt16),              VT_AT(V, words22[2], F::kUInt16),
    VT_AT(V, words22[3], F::kUInt16),              Column<V, &V::parameterKinds>(F::kUInt8, 4),
    VT_AT(V, values36[0], F::kFloat),              VT_AT(V, values36[1], F::kFloat),
    VT_AT(V, values36[2], F::kFloat),              VT_AT(V, values36[3], F::kFloat),
    Column<V, &V::bytes52>(F::kUInt8, 4),          Column<V, &V::byte56>(F::kUInt8),
    Column<V, &V::bytes57>(F::kUInt8, 4),          EndOfSchema()};

// Nine texts lie in one array. The first two have entries of their own, then one group covers
// elements 2 to 4 and another 5 to 8, with the lambda adding the group's start to the index.
// TextVariant picks from the group at 2 to 4, so its start and size must stay in step with this
// table.
constexpr DataField kNewsItemsText[] = {
    VT_AT(V, texts[0], F::kText), VT_AT(V, texts[1], F::kText),
    Reach<V, [](V& event, int32_t i) { return &event.texts[static_cast<size_t>(2 + i)]; }>(F::kText, 3, 3),
    Reach<V, [](V& event, int32_t i) { return &event.texts[static_cast<size_t>(5 + i)]; }>(F::kText, 4, 4),
    EndOfSchema()};

using C = CabinetPriorityRow;
// Both masks and the weight are read as signed 32-bit integers, while the concerns of the separate
// table below are unsigned.
constexpr DataField kCabPriorities[] = {Column<C, &C::postMask>(F::kInt32), Column<C, &C::weight>(F::kInt32),
                                        Column<C, &C::concernMask>(F::kInt32), EndOfSchema()};
// One entry covers all four texts of a priority row.
constexpr DataField kCabPrioritiesText[] = {Column<C, &C::texts>(F::kText, 4), EndOfSchema()};
constexpr DataField kCabConcerns[] = {Column<CabinetConcernRow, &CabinetConcernRow::concerns>(F::kUInt32),
                                      EndOfSchema()};

using R = TreatyDefinition;
// Parent slot, two bytes and weight take columns 0 to 3; the texts of the same record come from
// the next table.
constexpr DataField kRTreaties[] = {Column<R, &R::parentSlot>(F::kUInt8), Column<R, &R::byte9>(F::kUInt8),
                                    Column<R, &R::byte10>(F::kUInt8), Column<R, &R::weight>(F::kFloat),
                                    EndOfSchema()};
constexpr DataField kRTreatiesText[] = {Column<R, &R::name>(F::kText), Column<R, &R::secondText>(F::kText),
                                        EndOfSchema()};

using T = WorldTreatyDefinition;
// Unlike the table for region treaties, this one has no parent slot, so the weight is column 2.
constexpr DataField kWTreaties[] = {VT_AT(T, bytes[0], F::kUInt8), VT_AT(T, bytes[1], F::kUInt8),
                                    Column<T, &T::weight>(F::kFloat), EndOfSchema()};
constexpr DataField kWTreatiesText[] = {Column<T, &T::name>(F::kText), Column<T, &T::secondText>(F::kText),
                                        EndOfSchema()};

// A section without fields still needs a table to point at, so this one holds nothing but the end
// mark.
constexpr DataField kNoFields[] = {EndOfSchema()};
constexpr DataField kWmVotesText[] = {Column<WorldVoteRow, &WorldVoteRow::name>(F::kText),
                                      Column<WorldVoteRow, &WorldVoteRow::description>(F::kText), EndOfSchema()};

// "TECHEFFECTSTEXT": the record is the text.
constexpr DataField kOneText[] = {Reach<std::string, [](std::string& text, int32_t) { return &text; }>(F::kText, 0, 1),
                                  EndOfSchema()};

// Each row ties a section slot to its name in the data and to its field table. A new section needs
// its row here as well as a table, since this list is all that GameDataSectionDefinitions hands
// out. WMVOTES has the empty table, so vote rows get their fields from WMVOTESTEXT alone.
constexpr SectionDefinition kSections[] = {
    {section_slot::kWmData, "WMDATA", kWmData},
    {section_slot::kWmProdData, "WMPRODDATA", kWmProdData},
    {section_slot::kCabPriorities, "CABPRIORITIES", kCabPriorities},
    {section_slot::kCabPrioritiesText, "CABPRIORITIESTEXT", kCabPrioritiesText},
    {section_slot::kCabConcerns, "CABCONCERNS", kCabConcerns},
    {section_slot::kRTreaties, "RTREATIES", kRTreaties},
    {section_slot::kRTreatiesText, "RTREATIESTEXT", kRTreatiesText},
    {section_slot::kWTreaties, "WTREATIES", kWTreaties},
    {section_slot::kWTreatiesText, "WTREATIESTEXT", kWTreatiesText},
    {section_slot::kWmVotes, "WMVOTES", kNoFields},
    {section_slot::kWmVotesText, "WMVOTESTEXT", kWmVotesText},
    {section_slot::kPeople, "PEOPLE", kPeople},
    {section_slot::kTtr, "TTR", kTtr},
    {section_slot::kTtrText, "TTRTEXT", kTtrText},
    {section_slot::kNewsItems, "NEWSITEMS", kNewsItems},
    {section_slot::kNewsItemsText, "NEWSITEMSTEXT", kNewsItemsText},
    {section_slot::kTechEffectsText, "TECHEFFECTSTEXT", kOneText},
};

}  // namespace

// The span points at a constant array with static lifetime, so callers may keep it and have
// nothing to free.
std::span<const SectionDefinition> GameDataSectionDefinitions() { return kSections; }
