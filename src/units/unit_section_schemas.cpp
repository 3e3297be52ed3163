// Schemas of the unit-type, terrain and order-of-battle sections.
#include "data/game_schemas.h"
#include "data/game_sections.h"
#include "data/schema_build.h"
#include "units/order_of_battle_entry.h"
#include "units/unit_type.h"
#include "world/terrain_type.h"

namespace {

using F = FieldType;
using U = UnitType;
using T = TerrainType;
using E = OrderOfBattleEntry;

constexpr uint32_t kTypeFlagMasks[] = {
    0x1,      0x2,      0x4,       0x8,       0x10,      0x20,      0x40,       0x80,       0x100,      0x400,
    0x800,    0x2000,   0x10000,   0x20000,   0x40000,   0x80000,   0x100000,   0x200000,   0x400000,   0x800000,
    0x1000000, 0x2000000, 0x4000000, 0x8000000, 0x10000000, 0x20000000, 0x40000000, 0x80000000};
constexpr uint32_t kTypeFlag2Masks[] = {
    0x1,     0x2,     0x4,      0x8,      0x10,      0x20,      0x40,      0x80,
    0x100,   0x200,   0x400,    0x800,    0x1000,    0x2000,    0x10000,   0x20000,
    0x40000, 0x80000, 0x100000, 0x1000000, 0x2000000, 0x4000000, 0x8000000, 0x10000000};

constexpr auto kUnits = JoinFields(
    Fields(Column<U, &U::name>(F::kText), Column<U, &U::classIndex>(F::kUInt8),
           Column<U, &U::listingWord>(F::kUInt16), Column<U, &U::rarity>(F::kUInt8),
           Column<U, &U::levelByte>(F::kUInt8), Column<U, &U::maxLevelByte>(F::kUInt8),
           Column<U, &U::kindByte>(F::kUInt8), Column<U, &U::category>(F::kUInt8), Column<U, &U::group>(F::kUInt8),
           Column<U, &U::initiativeByte>(F::kUInt8), Column<U, &U::sideStructureByte>(F::kUInt8),
           Column<U, &U::availabilityText>(F::kText), Column<U, &U::strength>(F::kUInt16),
           Column<U, &U::costWord>(F::kUInt16), Column<U, &U::successorType>(F::kUInt16),
           Column<U, &U::word26>(F::kUInt16), Column<U, &U::word28>(F::kUInt16), Column<U, &U::word30>(F::kUInt16),
           Column<U, &U::speed>(F::kUInt16), Column<U, &U::speedFigure>(F::kUInt16),
           Column<U, &U::prerequisiteTypes>(F::kUInt16, 2), Column<U, &U::requiredTechs>(F::kUInt16, 2),
           Column<U, &U::baseValue>(F::kFloat), Column<U, &U::value48>(F::kFloat), Column<U, &U::value52>(F::kFloat),
           VT_AT(U, materialRates[0], F::kFloat), VT_AT(U, materialRates[1], F::kFloat),
           Column<U, &U::weight>(F::kFloat), Column<U, &U::value68>(F::kFloat), Column<U, &U::value72>(F::kFloat),
           Column<U, &U::value76>(F::kFloat), Column<U, &U::value80>(F::kFloat), Column<U, &U::value84>(F::kFloat),
           Column<U, &U::value88>(F::kFloat), Column<U, &U::statWords>(F::kUInt16, 9),
           Column<U, &U::levelWords>(F::kUInt16, 4), Column<U, &U::agedValues>(F::kFloat, 4)),
    FlagColumns<U, &U::typeFlags>(kTypeFlagMasks), FlagColumns<U, &U::typeFlags2>(kTypeFlag2Masks),
    Fields(Column<U, &U::byte152>(F::kUInt8), Column<U, &U::byte153>(F::kUInt8), Column<U, &U::threshold>(F::kFloat),
           Column<U, &U::placementByte>(F::kUInt8), Column<U, &U::hexKindByte>(F::kUInt8),
           Column<U, &U::byte162>(F::kUInt8), Column<U, &U::byte163>(F::kUInt8),
           Column<U, &U::coefficientIndex>(F::kUInt8), Column<U, &U::manpowerByte>(F::kUInt8),
           Column<U, &U::byte166>(F::kUInt8), Column<U, &U::byte167>(F::kUInt8), Column<U, &U::byte168>(F::kUInt8),
           Column<U, &U::terrainRequirement>(F::kUInt8), Column<U, &U::productMask>(F::kUInt16),
           Column<U, &U::words176>(F::kUInt16, 2), Column<U, &U::branchWord>(F::kUInt32),
           Column<U, &U::bytes184>(F::kUInt8, 6), Column<U, &U::bytes190>(F::kUInt8, 4), EndOfSchema()));

constexpr DataField kUnitsText[] = {Column<U, &U::name>(F::kText), EndOfSchema()};

// "RAWPROD": the production row of a producing type.
constexpr DataField kRawProd[] = {
    Reach<U, [](U& type, int32_t i) { return type.production ? &(*type.production)[static_cast<size_t>(i)] : nullptr; }>(
        F::kFloat, 12, std::tuple_size_v<UnitProductionRow>),
    EndOfSchema()};

// The columns of one of the 16 terrain groups.
template <size_t G>
consteval std::array<DataField, 20> TerrainGroup() {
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

template <size_t... G>
consteval auto TerrainSchema(std::index_sequence<G...>) {
  constexpr uint32_t kTerrainFlagMasks[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20};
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

constexpr auto kTerrain = TerrainSchema(std::make_index_sequence<kTerrainGroupCount>());

constexpr DataField kTerrainText[] = {Column<T, &T::name>(F::kText), EndOfSchema()};

// "OOB" and "OOF": the unit record's columns; "OOF" adds the structure counters.
constexpr auto kOrderOfBattle = Fields(
    VT_AT(E, unit->rec.typeNumber, F::kUInt16),
    Reach<E, [](E& e, int32_t i) { return i == 0 ? &e.unit->rec.column : &e.unit->rec.row; }>(F::kInt16, 2, 2),
    Column<E, &E::typeSlotText>(F::kText), VT_AT(E, unit->rec.facing, F::kFloat),
    VT_AT(E, unit->rec.outstandingChanges, F::kInt16), VT_AT(E, unit->rec.serial, F::kUInt16),
    VT_AT(E, unit->ownedText, F::kText), VT_AT(E, unit->rec.positionByte, F::kUInt8),
    VT_AT(E, unit->rec.strength, F::kFloat), VT_AT(E, unit->rec.fullStrength, F::kFloat),
    VT_AT(E, unit->rec.groupNumber, F::kUInt8), VT_AT(E, unit->rec.damageFraction, F::kFloat),
    VT_AT(E, unit->rec.qualityFactors[0], F::kFloat), VT_AT(E, unit->rec.qualityFactors[1], F::kFloat),
    VT_AT(E, unit->rec.copyCount, F::kFloat));

constexpr auto kOob = JoinFields(kOrderOfBattle, Fields(EndOfSchema()));
constexpr auto kOof = JoinFields(kOrderOfBattle, Fields(VT_RUN(E, unit->rec.counters, F::kUInt8, 4), EndOfSchema()));

}  // namespace

std::span<const DataField> UnitAndTerrainSchema(int slot) {
  switch (slot) {
    case section_slot::kUnits: return kUnits;
    case section_slot::kUnitsText: return kUnitsText;
    case section_slot::kRawProd: return kRawProd;
    case section_slot::kTerrain: return kTerrain;
    case section_slot::kTerrainText: return kTerrainText;
    case section_slot::kOob: return kOob;
    case section_slot::kOof: return kOof;
    default: return {};
  }
}
