// Where the units' sections find their records, and how an order-of-battle line becomes a unit.
#include "units/unit_sections.h"

#include <memory>

#include "data/section_rows.h"
#include "world/simulation_section_targets.h"
#include "units/order_of_battle_entry.h"
#include "units/order_of_battle_unit.h"
#include "world/simulation_tables.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

using namespace section_rows;

constexpr int32_t kHighestUnitType = 21999;
// The highest number whose parts fit: byte 23 of 255 times 100, plus owner 99.
constexpr int32_t kHighestUnitSectionNumber = 25599;
constexpr uint16_t kFirstLowerableType = 21000;
constexpr uint16_t kLastLowerableType = 21999;
constexpr uint16_t kLoweredTypeStep = 1000;

// The number in the first column of an order-of-battle line, left in place for the schema.
int32_t PeekFirstColumn(CDataReader& reader) {
  // Both reader fields are put back, so the schema reads the same column again as the type number.
  const char* cursor = reader.cursor;
  const int32_t endOfData = reader.endOfData;
  const int32_t value = reader.ReadInt(0);
  reader.cursor = cursor;
  reader.endOfData = endOfData;
  return value;
}

// An order-of-battle line ends: in an "OOB" section past the first, types 21,000..21,999 stand for
// the types 1,000 lower; then the line is finished into units.
void FinishUnitLine(CWorld& world, OrderOfBattleEntry& entry, bool orderOfBattle, int32_t sectionNumber) {
  if (CUnitList* unit = entry.created.get()) {
    uint16_t& typeNumber = unit->rec.typeNumber;
    // In section 3 of an "OOB" file, type 21,250 becomes 20,250. This must happen before the unit
    // is finished below, which works from the entry.
    if (orderOfBattle && sectionNumber >= 1 && typeNumber >= kFirstLowerableType && typeNumber <= kLastLowerableType)
      typeNumber = static_cast<uint16_t>(typeNumber - kLoweredTypeStep);
  }
  FinishOrderOfBattleUnit(world, entry);
}

// Serves one line at a time: BeginRecord picks or creates the record the columns go into, and
// EndRecord completes it. A null record means the line has no target.
class UnitSectionSupply : public SectionSupply {
 public:
  explicit UnitSectionSupply(const SimulationSectionTargets& targets) : targets_(targets) {}

  void* BeginRecord(CSchemaReader& holder) override {
    // Orders live in the simulation tables, not in the world, so they are handled first and can
    // load without a world.
    if (holder.slot == section_slot::kOrders || holder.slot == section_slot::kOrdersText) {
      if (targets_.tables == nullptr) return nullptr;
      return RowOfFirstColumn(holder, targets_.tables->orders, 0, kOrderDefinitionCount - 1, true);
    }
    if (targets_.world == nullptr) return nullptr;
    CWorld& world = *targets_.world;
    const int32_t number = holder.sectionNumber;
    switch (holder.slot) {
      case section_slot::kUnits: {
        holder.recordIndex = FirstColumn(holder, false);
        UnitType* type = RowAt(world.unitTypes, holder.recordIndex, 1, kHighestUnitType);
        // Starting from a fresh type keeps values of an earlier line for the same number from
        // showing through.
        if (type != nullptr) *type = UnitType();
        return type;
      }
      case section_slot::kUnitsText:
        return RowAt(world.unitTypes, FirstColumn(holder, true), 1, kHighestUnitType);
      case section_slot::kRawProd: {
        UnitType* type = RowAt(world.unitTypes, FirstColumn(holder, false), 1, kHighestUnitType);
        // The producer flag comes from the "UNITS" columns, so that section has to be read before
        // this one.
        if (type == nullptr || (type->typeFlags2 & unit_type_flags2::kProducer) == 0) return nullptr;
        type->production = std::make_unique<UnitProductionRow>();
        return type;
      }
      case section_slot::kOob:
      case section_slot::kOof: {
        // A line whose type number is 0 is skipped before an object id is drawn for it.
        if (!InRange(number, 0, kHighestUnitSectionNumber) || PeekFirstColumn(*holder.reader) == 0) return nullptr;
        // The entry is reused from line to line, so the unit, the pointer to it and the text are
        // all renewed here.
        unitEntry_.created = std::make_unique<CUnitList>();
        unitEntry_.unit = unitEntry_.created.get();
        unitEntry_.typeSlotText.clear();
        UnitRecord& rec = unitEntry_.unit->rec;
        rec.id = world.DrawObjectId();
        // Section 207 gives owner 7 and byte 23 of 2, the reverse of what the section writer does.
        rec.owner = static_cast<uint8_t>(number % 100);
        rec.byte23 = static_cast<uint8_t>(number / 100);
        return &unitEntry_;
      }
      case section_slot::kTraining:
      case section_slot::kTrainingText:
        // Training rows start at 1, while spotting rows below start at 0.
        return RowAt(world.training, FirstColumn(holder, false), 1, kTrainingRowCount - 1);
      case section_slot::kSpotting:
        return RowAt(world.spotting, FirstColumn(holder, true), 0, kSpottingRowCount - 1);
      default:
        return nullptr;
    }
  }

  void EndRecord(CSchemaReader& holder) override {
    switch (holder.slot) {
      case section_slot::kUnits:
        CheckUnitTypeRecord(*static_cast<UnitType*>(holder.record));
        break;
      case section_slot::kOob:
      case section_slot::kOof:
        // Relies on BeginRecord having filled unitEntry_ for this same line, which also means that
        // a world is set.
        FinishUnitLine(*targets_.world, unitEntry_, holder.slot == section_slot::kOob, holder.sectionNumber);
        break;
      default:
        break;
    }
  }

 private:
  SimulationSectionTargets targets_;
  OrderOfBattleEntry unitEntry_;
};

}  // namespace

void RegisterUnitSections(SectionRegistry& registry, const SimulationSectionTargets& targets) {
  // The lambda copies the targets, but the world and tables they point at must outlive the
  // registration. Each call makes a new supply with its own unit entry.
  registry.Register(UnitSectionDefinitions(), [targets] { return std::make_unique<UnitSectionSupply>(targets); });
}
