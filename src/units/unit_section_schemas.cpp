// Schemas of the units' sections: unit types, order-of-battle lines, orders, training and spotting.
#include "data/schema_build.h"
#include "units/order_of_battle_entry.h"
#include "units/unit_sections.h"
#include "world/order_definition.h"
#include "world/spotting_row.h"
#include "world/training_row.h"
#include "world/unit_type.h"

namespace {

using F = FieldType;
using U = UnitType;
using E = OrderOfBattleEntry;

// These masks become the flag columns of typeFlags, in this order. Bits 0x200, 0x1000, 0x4000 and
// 0x8000 have no column, so a "UNITS" line cannot set them. Adding a mask shifts the columns after
// it, and existing files would then be read wrongly.
constexpr uint32_t kTypeFlagMasks[] = {
    0x1,      0x2,      0x4,       0x8,       0x10,      0x20,      0x40,       0x80,       0x100,      0x400,
    0x800,    0x2000,   0x10000,   0x20000,   0x40000,   0x80000,   0x100000,   0x200000,   0x400000,   0x800000,
    0x1000000, 0x2000000, 0x4000000, 0x8000000, 0x10000000, 0x20000000, 0x40000000, 0x80000000};
// The same for typeFlags2, without 0x4000, 0x8000, 0x200000 to 0x800000 and the three highest
// bits. The fifth mask, 0x10, is the bit that unit replenishment tests to recognise a depot.
constexpr uint32_t kTypeFlag2Masks[] = {
    0x1,     0x2,     0x4,      0x8,      0x10,      0x20,      0x40,      0x80,
    0x100,   0x200,   0x400,    0x800,    0x1000,    0x2000,    0x10000,   0x20000,
    0x40000, 0x80000, 0x100000, 0x1000000, 0x2000000, 0x4000000, 0x8000000, 0x10000000};

// The order here is the order of the values in a line, so a column moved or inserted in the middle
// misreads existing files. The type number is not among the columns: UnitSectionSupply reads it
// first to choose the row. The list is built in parts because the two flag words are spread over
// many columns between plain fields, and only the last part carries the end marker.
constexpr auto kUnits = JoinFields(
    Fields(
        Column<U, &U::name>(F::kText), Column<U, &U::classIndex>(F::kUInt8), Column<U, &U::listingWord>(F::kUInt16),
        Column<U, &U::rarity>(F::kUInt8), Column<U, &U::levelByte>(F::kUInt8), Column<U, &U::maxLevelByte>(F::kUInt8),
        Column<U, &U::kindByte>(F::kUInt8), Column<U, &U::category>(F::kUInt8), Column<U, &U::group>(F::kUInt8),
        Column<U, &U::initiativeByte>(F::kUInt8), Column<U, &U::sideStructureByte>(F::kUInt8),
        Column<U, &U::availabilityText>(F::kText), Column<U, &U::strength>(F::kUInt16),
        Column<U, &U::costWord>(F::kUInt16), Column<U, &U::successorType>(F::kUInt16),
        Column<U, &U::word26>(F::kUInt16), Column<U, &U::word28>(F::kUInt16), Column<U, &U::word30>(F::kUInt16),
        Column<U, &U::speed>(F::kUInt16), Column<U, &U::speedFigure>(F::kUInt16),
        Column<U, &U::prerequisiteTypes>(F::kUInt16, 2), Column<U, &U::requiredTechs>(F::kUInt16, 2),
        Column<U, &U::baseValue>(F::kFloat), Column<U, &U::value48>(F::kFloat), Column<U, &U::value52>(F::kFloat),
        VT_AT(U, materialRates[0], F::kFloat), VT_AT(U, materialRates[1], F::kFloat), Column<U, &U::weight>(F::kFloat),
        Column<U, &U::capacity>(F::kFloat), Column<U, &U::serviceLife>(F::kFloat), Column<U, &U::value76>(F::kFloat),
        Column<U, &U::productNeed>(F::kFloat), Column<U, &U::supplyNeed>(F::kFloat),
        Column<U, &U::supplyCapacity>(F::kFloat), Column<U, &U::statWords>(F::kUInt16, 9),
        Column<U, &U::levelWords>(F::kUInt16, 4), Column<U, &U::agedValues>(F::kFloat, 4)),
    FlagColumns<U, &U::typeFlags>(kTypeFlagMasks), FlagColumns<U, &U::typeFlags2>(kTypeFlag2Masks),
    Fields(Column<U, &U::byte152>(F::kUInt8), Column<U, &U::byte153>(F::kUInt8), Column<U, &U::threshold>(F::kFloat),
           Column<U, &U::placementByte>(F::kUInt8), Column<U, &U::hexKindByte>(F::kUInt8),
           Column<U, &U::byte162>(F::kUInt8), Column<U, &U::byte163>(F::kUInt8),
           Column<U, &U::coefficientIndex>(F::kUInt8), Column<U, &U::manpowerByte>(F::kUInt8),
           Column<U, &U::byte166>(F::kUInt8), Column<U, &U::byte167>(F::kUInt8), Column<U, &U::byte168>(F::kUInt8),
           Column<U, &U::terrainRequirement>(F::kUInt8), Column<U, &U::productMask>(F::kUInt16),
           Column<U, &U::words176>(F::kUInt16, 2), Column<U, &U::branchWord>(F::kUInt32),
           Column<U, &U::bytes184>(F::kUInt8, 6), Column<U, &U::moveCosts>(F::kUInt8, 4),
           // Last, so that a line written before these columns existed reads them as 0: the defence
           // ratings, then the slot count (the places a base offers, the room of a carrier per element).
           Column<U, &U::defenceRatings>(F::kUInt16, 4), Column<U, &U::byte13>(F::kUInt8), EndOfSchema()));

// Holds the name alone. The row is not reset for this section, so a "UNITSTEXT" line replaces the
// name and keeps the values read from "UNITS".
constexpr DataField kUnitsText[] = {Column<U, &U::name>(F::kText), EndOfSchema()};

// "RAWPROD": the production row of a producing type.
constexpr DataField kRawProd[] = {
    Reach<U, [](U& type, int32_t i) { return type.production ? &(*type.production)[static_cast<size_t>(i)] : nullptr; }>(
        F::kFloat, 12, std::tuple_size_v<UnitProductionRow>),
    EndOfSchema()};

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

// The shared columns carry no end marker, so each of the two sections can add its own tail before
// closing the schema.
constexpr auto kOob = JoinFields(kOrderOfBattle, Fields(EndOfSchema()));
// The four counter bytes come after the shared columns, so up to that point both kinds of line
// have the same layout.
constexpr auto kOof = JoinFields(kOrderOfBattle, Fields(VT_RUN(E, unit->rec.counters, F::kUInt8, 4), EndOfSchema()));

using D = OrderDefinition;
// The counts add up to 125 values: 1 + 1 + 4 + 32 + 12 + 1 + 32 + 1 + 32 + 1 + 4 + 4. A changed
// count moves everything behind it.
constexpr DataField kOrders[] = {
    Column<D, &D::name>(F::kText),          Column<D, &D::orderWord>(F::kUInt32),
    Column<D, &D::bytes2>(F::kUInt8, 4),    Column<D, &D::flagsA>(F::kFlag, 32, 0x1),
    Column<D, &D::bytes35>(F::kUInt8, 12),  Column<D, &D::byte36>(F::kUInt8),
    Column<D, &D::flagsB>(F::kFlag, 32, 0x1), Column<D, &D::byte69>(F::kUInt8),
    Column<D, &D::flagsC>(F::kFlag, 32, 0x1), Column<D, &D::value102>(F::kInt32),
    Column<D, &D::values103>(F::kInt32, 4), Column<D, &D::factors104>(F::kFloat, 4),
    EndOfSchema()};
// Lines of this section and of "ORDERS" find their row in the same table by number, so the
// displayed text joins the definition with that number.
constexpr DataField kOrdersText[] = {Column<D, &D::displayText>(F::kText), EndOfSchema()};

using A = TrainingRow;
// Five values per line: two factors, a word, then the first two of factors3. The word sits between
// the pairs, so they cannot be merged into one run.
constexpr DataField kTraining[] = {VT_AT(A, factors[0], F::kFloat), VT_AT(A, factors[1], F::kFloat),
                                   Column<A, &A::word>(F::kUInt32), VT_AT(A, factors3[0], F::kFloat),
                                   VT_AT(A, factors3[1], F::kFloat), EndOfSchema()};
// Fills the two texts of a training row; the numbers come from "TRAINING", which addresses the
// same rows.
constexpr DataField kTrainingText[] = {Column<A, &A::name>(F::kText), Column<A, &A::description>(F::kText),
                                       EndOfSchema()};

// The row number is not a column here; the reader uses it to pick the row, and 0 is a valid one.
constexpr DataField kSpotting[] = {Column<SpottingRow, &SpottingRow::range>(F::kFloat),
                                   Column<SpottingRow, &SpottingRow::value>(F::kInt32), EndOfSchema()};

// Ties each slot to its section name and its columns. A new section needs an entry here and also a
// case in UnitSectionSupply::BeginRecord, whose default returns no record.
constexpr SectionDefinition kSections[] = {
    {section_slot::kUnits, "UNITS", kUnits},
    {section_slot::kOob, "OOB", kOob},
    {section_slot::kOof, "OOF", kOof},
    {section_slot::kRawProd, "RAWPROD", kRawProd},
    {section_slot::kOrders, "ORDERS", kOrders},
    {section_slot::kOrdersText, "ORDERSTEXT", kOrdersText},
    {section_slot::kTraining, "TRAINING", kTraining},
    {section_slot::kTrainingText, "TRAININGTEXT", kTrainingText},
    {section_slot::kSpotting, "SPOTTING", kSpotting},
    {section_slot::kUnitsText, "UNITSTEXT", kUnitsText},
};

}  // namespace

// Reading and writing both register this one table, so a written "OOF" line has the columns the
// reader expects. The span views a constant array of static lifetime and stays valid for the whole
// run.
std::span<const SectionDefinition> UnitSectionDefinitions() { return kSections; }
