// Schemas of the row tables of the game data: pictures, continents, orders, the cabinet and treaty
// tables, votes, training, the AI tables, spotting, technology effect texts and scheduled actions.
#include "data/game_schemas.h"
#include "data/game_sections.h"
#include "data/schema_build.h"
#include "regions/cabinet_tables.h"
#include "regions/treaty_definition.h"
#include "regions/world_vote.h"
#include "sim/ai_tables.h"
#include "sim/scheduled_action.h"
#include "units/order_definition.h"
#include "units/spotting_row.h"
#include "units/training_row.h"
#include "world/continent_row.h"
#include "world/picture_record.h"

namespace {

using F = FieldType;

using G = PictureRecord;
// The order here is the order of the columns on the line, not of the bits in the word. It takes
// bit 7 of each of the four bytes, lowest byte first, then bit 6 of each, down to bit 4, so the
// sixth column sets 0x4000. The low four bits of each byte have no column.
constexpr uint32_t kPictureFlagMasks[] = {0x80,       0x8000, 0x800000, 0x80000000, 0x40,     0x4000,
                                          0x400000,   0x40000000, 0x20, 0x2000,     0x200000, 0x20000000,
                                          0x10,       0x1000, 0x100000, 0x10000000};
// A line holds 47 values: 4 bytes, 16 flags, 4 bytes, 16 flags, 2 words, 4 texts and a float. Both
// flag words use the same mask order. The end entry has to come last, because the reader and the
// writer step from entry to entry until they meet it.
constexpr auto kPicnums = JoinFields(Fields(Column<G, &G::bytes0>(F::kUInt8, 4)),
                                     FlagColumns<G, &G::flags4>(kPictureFlagMasks),
                                     Fields(Column<G, &G::bytes8>(F::kUInt8, 4)),
                                     FlagColumns<G, &G::flags12>(kPictureFlagMasks),
                                     Fields(Column<G, &G::words16>(F::kUInt16, 2), Column<G, &G::meshNames>(F::kText, 4),
                                            Column<G, &G::scale>(F::kFloat), EndOfSchema()));

// The column type decides which C++ type the reader and the writer cast the element pointer to, so
// it has to match the member's own type.
constexpr DataField kContinents[] = {Column<ContinentRow, &ContinentRow::name>(F::kText),
                                     Column<ContinentRow, &ContinentRow::value>(F::kInt32), EndOfSchema()};

using D = OrderDefinition;
// Each flag run spreads one 32-bit word over 32 columns: the mask 0x1 is shifted left by the
// column's position, so the third value of a run stands for 0x4. Adding, removing or moving an
// entry shifts the meaning of every later value on the line.
constexpr DataField kOrders[] = {
    Column<D, &D::name>(F::kText),          Column<D, &D::orderWord>(F::kUInt32),
    Column<D, &D::bytes2>(F::kUInt8, 4),    Column<D, &D::flagsA>(F::kFlag, 32, 0x1),
    Column<D, &D::bytes35>(F::kUInt8, 12),  Column<D, &D::byte36>(F::kUInt8),
    Column<D, &D::flagsB>(F::kFlag, 32, 0x1), Column<D, &D::byte69>(F::kUInt8),
    Column<D, &D::flagsC>(F::kFlag, 32, 0x1), Column<D, &D::value102>(F::kInt32),
    Column<D, &D::values103>(F::kInt32, 4), Column<D, &D::factors104>(F::kFloat, 4),
    EndOfSchema()};
// The display text comes from a section of its own but goes into the same record type as the other
// order columns.
constexpr DataField kOrdersText[] = {Column<D, &D::displayText>(F::kText), EndOfSchema()};

using C = CabinetPriorityRow;
// Both masks are moved whole as signed integers, not split into flag columns.
constexpr DataField kCabPriorities[] = {Column<C, &C::postMask>(F::kInt32), Column<C, &C::weight>(F::kInt32),
                                        Column<C, &C::concernMask>(F::kInt32), EndOfSchema()};
// Four texts per line, filling consecutive elements of one member.
constexpr DataField kCabPrioritiesText[] = {Column<C, &C::texts>(F::kText, 4), EndOfSchema()};
constexpr DataField kCabConcerns[] = {Column<CabinetConcernRow, &CabinetConcernRow::concerns>(F::kUInt32),
                                      EndOfSchema()};

using R = TreatyDefinition;
// Three small integers, then the weight; the names come through the text schema below.
constexpr DataField kRTreaties[] = {Column<R, &R::parentSlot>(F::kUInt8), Column<R, &R::byte9>(F::kUInt8),
                                    Column<R, &R::byte10>(F::kUInt8), Column<R, &R::weight>(F::kFloat),
                                    EndOfSchema()};
constexpr DataField kRTreatiesText[] = {Column<R, &R::name>(F::kText), Column<R, &R::secondText>(F::kText),
                                        EndOfSchema()};

using W = WorldTreatyDefinition;
// VT_AT makes each array element an entry of its own, so the line reads bytes[0], bytes[1],
// weight.
constexpr DataField kWTreaties[] = {VT_AT(W, bytes[0], F::kUInt8), VT_AT(W, bytes[1], F::kUInt8),
                                    Column<W, &W::weight>(F::kFloat), EndOfSchema()};
constexpr DataField kWTreatiesText[] = {Column<W, &W::name>(F::kText), Column<W, &W::secondText>(F::kText),
                                        EndOfSchema()};

// Holds only the end entry. The reader still takes the begin and end steps for each line of such a
// section but stores no value from it, and the writer puts out no column after the optional
// leading one.
constexpr DataField kNoFields[] = {EndOfSchema()};
constexpr DataField kWmVotesText[] = {Column<WorldVoteRow, &WorldVoteRow::name>(F::kText),
                                      Column<WorldVoteRow, &WorldVoteRow::description>(F::kText), EndOfSchema()};

using A = TrainingRow;
// The unsigned word stands between the two pairs of floats, which is why the factors are not given
// as one run.
constexpr DataField kTraining[] = {VT_AT(A, factors[0], F::kFloat), VT_AT(A, factors[1], F::kFloat),
                                   Column<A, &A::word>(F::kUInt32), VT_AT(A, factors3[0], F::kFloat),
                                   VT_AT(A, factors3[1], F::kFloat), EndOfSchema()};
constexpr DataField kTrainingText[] = {Column<A, &A::name>(F::kText), Column<A, &A::description>(F::kText),
                                       EndOfSchema()};

// One row is sixteen unsigned values on a single line.
constexpr DataField kBuildSequence[] = {Column<BuildSequenceRow, &BuildSequenceRow::steps>(F::kUInt32, 16),
                                        EndOfSchema()};
// Shared by the unit and the missile weighting sections, so a change to these 30 columns alters
// the format of both.
constexpr DataField kWeighting[] = {Column<AiWeightRow, &AiWeightRow::weights>(F::kFloat, 30), EndOfSchema()};
constexpr DataField kAiReqResponse[] = {Column<AiRequestResponseRow, &AiRequestResponseRow::values>(F::kInt32, 24),
                                        EndOfSchema()};

// The float comes first on the line, then the integer.
constexpr DataField kSpotting[] = {Column<SpottingRow, &SpottingRow::range>(F::kFloat),
                                   Column<SpottingRow, &SpottingRow::value>(F::kInt32), EndOfSchema()};

// "TECHEFFECTSTEXT": the record is the text.
constexpr DataField kOneText[] = {Reach<std::string, [](std::string& text, int32_t) { return &text; }>(F::kText, 0, 1),
                                  EndOfSchema()};

using X = ScheduledAction;
// These five masks cover bits 0 to 4 of actionFlags; the late masks below carry on with bits 5 to
// 8 of the same word.
constexpr uint32_t kActionFlagMasks[] = {0x1, 0x2, 0x4, 0x8, 0x10};
constexpr uint32_t kActionLateFlagMasks[] = {0x20, 0x40, 0x80, 0x100};
// A line holds 23 values, with the flags in two groups because four integers and four floats stand
// between them. Reading a flag changes only its own bit, so the late group leaves the first five
// as they were read.
constexpr auto kSEvents = JoinFields(
    Fields(Column<X, &X::dueTick>(F::kUInt32), Column<X, &X::randomModulo>(F::kUInt32),
           Column<X, &X::word8>(F::kUInt32), VT_AT(X, values12[0], F::kInt32), VT_AT(X, values12[1], F::kInt32),
           VT_AT(X, values12[2], F::kInt32)),
    FlagColumns<X, &X::actionFlags>(kActionFlagMasks),
    Fields(Column<X, &X::values28>(F::kInt32, 4), Column<X, &X::factors44>(F::kFloat, 4)),
    FlagColumns<X, &X::actionFlags>(kActionLateFlagMasks), Fields(EndOfSchema()));

}  // namespace

// Maps a section slot to its schema. The spans point at constants that last as long as the
// program, so callers may keep them. No column here is given a key, so these sections are
// positional: each line is one record.
std::span<const DataField> TableSchema(int slot) {
  switch (slot) {
    case section_slot::kPicnums: return kPicnums;
    case section_slot::kContinents: return kContinents;
    case section_slot::kOrders: return kOrders;
    case section_slot::kOrdersText: return kOrdersText;
    case section_slot::kCabPriorities: return kCabPriorities;
    case section_slot::kCabPrioritiesText: return kCabPrioritiesText;
    case section_slot::kCabConcerns: return kCabConcerns;
    case section_slot::kRTreaties: return kRTreaties;
    case section_slot::kRTreatiesText: return kRTreatiesText;
    case section_slot::kWTreaties: return kWTreaties;
    case section_slot::kWTreatiesText: return kWTreatiesText;
    case section_slot::kWmVotes: return kNoFields;
    case section_slot::kWmVotesText: return kWmVotesText;
    case section_slot::kTraining: return kTraining;
    case section_slot::kTrainingText: return kTrainingText;
    case section_slot::kBuildSequence: return kBuildSequence;
    case section_slot::kUnitWeighting: return kWeighting;
    case section_slot::kMissileWeighting: return kWeighting;
    case section_slot::kAiReqResponse: return kAiReqResponse;
    case section_slot::kSpotting: return kSpotting;
    case section_slot::kTechEffectsText: return kOneText;
    case section_slot::kSEvents: return kSEvents;
    // A slot that is not listed gets a span without even an end entry, so its data must not be
    // dereferenced before a test for empty.
    default: return {};
  }
}
