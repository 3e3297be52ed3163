// Schemas of the game-data sections that fill the world's tables: the world economy, leaders,
// technologies, event definitions and theatres.
#include "data/game_schemas.h"
#include "data/game_sections.h"
#include "data/schema_build.h"
#include "regions/game_data_records.h"
#include "world/theatre_records.h"

namespace {

using F = FieldType;
using W = WorldEconomyTable;
using M = WorldMarketRow;
using L = LeaderRecord;
using K = TechRecord;  // knowledge
using V = EventDefinition;
using H = TheatreRecord;

constexpr DataField kWmData[] = {
    Key<W, &W::gdpcBase>("gdpcbase", F::kFloat),        Key<W, &W::wmRelRate>("wmrelrate", F::kFloat),
    Key<W, &W::primeRate>("primerate", F::kFloat),      Key<W, &W::socAdj>("socadj", F::kFloat),
    Key<W, &W::battStrDefault>("battstrdefault", F::kFloat, 22),
    Key<W, &W::hexResMults>("hexresmults", F::kFloat, 8),
    Key<W, &W::socialDefaults>("socialdefaults", F::kFloat, 8), EndOfSchema()};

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

constexpr DataField kTtrText[] = {Column<K, &K::name>(F::kText), Column<K, &K::description>(F::kText), EndOfSchema()};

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

constexpr DataField kNewsItemsText[] = {
    VT_AT(V, texts[0], F::kText), VT_AT(V, texts[1], F::kText),
    Reach<V, [](V& event, int32_t i) { return &event.texts[static_cast<size_t>(2 + i)]; }>(F::kText, 3, 3),
    Reach<V, [](V& event, int32_t i) { return &event.texts[static_cast<size_t>(5 + i)]; }>(F::kText, 4, 4),
    EndOfSchema()};

constexpr DataField kTheatres[] = {Column<H, &H::name>(F::kText),        Column<H, &H::secondText>(F::kText),
                                   Column<H, &H::value8>(F::kInt32),     VT_AT(H, words12[0], F::kInt16),
                                   VT_AT(H, words12[1], F::kInt16),      EndOfSchema()};

constexpr DataField kTheatresText[] = {Column<H, &H::name>(F::kText), Column<H, &H::secondText>(F::kText),
                                       Column<H, &H::value8>(F::kInt32), EndOfSchema()};

}  // namespace

std::span<const DataField> GameDataSchema(int slot) {
  switch (slot) {
    case section_slot::kWmData: return kWmData;
    case section_slot::kWmProdData: return kWmProdData;
    case section_slot::kPeople: return kPeople;
    case section_slot::kTtr: return kTtr;
    case section_slot::kTtrText: return kTtrText;
    case section_slot::kNewsItems: return kNewsItems;
    case section_slot::kNewsItemsText: return kNewsItemsText;
    case section_slot::kTheatres: return kTheatres;
    case section_slot::kTheatresText: return kTheatresText;
    default: return {};
  }
}
