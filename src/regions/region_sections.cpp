// Where the sections that fill the world find their records: unit types, terrain, regions, units,
// the world's game-data tables, the scheduled actions and the session settings.
#include <algorithm>

#include "data/data_reader.h"
#include "sim/simulation_tables.h"
#include "data/game_sections.h"
#include "data/schema_reader.h"
#include "world/world.h"

namespace {

constexpr int32_t kHighestUnitType = 21999;
constexpr int32_t kHighestRegionId = static_cast<int32_t>(kRegionIdLimit) - 1;

bool InRange(int32_t value, int32_t lowest, int32_t highest) { return value >= lowest && value <= highest; }

// A table index read as the line's first column; `missingFails` makes an empty line fail.
int32_t FirstColumn(CSchemaReader& holder, bool missingFails) { return holder.reader->ReadInt(missingFails ? -1 : 0); }

// The row of a table for a first column that must lie within `lowest`..`highest` and the table
// (a table not allocated yet has no rows).
template <typename Table>
auto* RowAt(Table& table, int32_t index, int32_t lowest, int32_t highest) {
  using Row = typename Table::value_type;
  if (!InRange(index, lowest, highest) || static_cast<size_t>(index) >= table.size()) return static_cast<Row*>(nullptr);
  return &table[static_cast<size_t>(index)];
}

// The region whose id is the section number, when it exists.
CRegion* SectionRegion(CWorld& world, int32_t id) {
  return InRange(id, 0, kHighestRegionId) ? world.FindRegionById(static_cast<uint32_t>(id)) : nullptr;
}

// The region of a "CVP" section: the region with that id, else a new region record in the next
// record slot, entered in the id index.
CRegion* RegionForSection(CWorld& world, int32_t id) {
  if (!InRange(id, 0, kHighestRegionId)) return nullptr;
  if (CRegion* region = world.FindRegionById(static_cast<uint32_t>(id))) return region;
  int highest = 0;
  for (int index = 1; index < kRegionTableSize; ++index)
    if (world.regionTable[static_cast<size_t>(index)] != nullptr) highest = index;
  const int index = highest + 1;
  if (index >= kRegionTableSize) return nullptr;
  CRegion* region = world.SetRegionRecord(index, std::make_unique<CRegion>());
  region->InitLists();
  world.regionIdIndex[static_cast<size_t>(id)] = static_cast<uint16_t>(index);
  return region;
}

// The number in the first column of an order-of-battle line, left in place for the schema.
int32_t PeekFirstColumn(CDataReader& reader) {
  const char* cursor = reader.cursor;
  const int32_t endOfData = reader.endOfData;
  const int32_t value = reader.ReadInt(0);
  reader.cursor = cursor;
  reader.endOfData = endOfData;
  return value;
}

}  // namespace

void* GameSections::BeginWorldRecord(CSchemaReader& holder) {
  if (targets_.world == nullptr) return nullptr;
  CWorld& world = *targets_.world;
  const int32_t number = holder.sectionNumber;
  switch (holder.slot) {
    case section_slot::kUnits: {
      holder.recordIndex = FirstColumn(holder, false);
      UnitType* type = RowAt(world.unitTypes, holder.recordIndex, 1, kHighestUnitType);
      if (type != nullptr) *type = UnitType();
      return type;
    }
    case section_slot::kUnitsText:
      return RowAt(world.unitTypes, FirstColumn(holder, true), 1, kHighestUnitType);
    case section_slot::kRawProd: {
      UnitType* type = RowAt(world.unitTypes, FirstColumn(holder, false), 1, kHighestUnitType);
      if (type == nullptr || (type->typeFlags2 & unit_type_flags2::kProducer) == 0) return nullptr;
      type->production = std::make_unique<UnitProductionRow>();
      return type;
    }
    case section_slot::kTerrain: {
      // Rows are taken in line order; a line past the table is refused.
      TerrainType* terrain = RowAt(world.terrainTypes, holder.recordIndex, 0, kTerrainTypeCount - 1);
      if (terrain == nullptr) return nullptr;
      world.gameState.terrainTypeCount = static_cast<uint32_t>(++holder.recordIndex);
      return terrain;
    }
    case section_slot::kTerrainText:
      return RowAt(world.terrainTypes, FirstColumn(holder, true), 0, kTerrainTypeCount - 1);
    case section_slot::kOob:
    case section_slot::kOof: {
      if (!InRange(number, 0, 25599) || PeekFirstColumn(*holder.reader) == 0) return nullptr;
      unitEntry_.created = std::make_unique<CUnitList>();
      unitEntry_.unit = unitEntry_.created.get();
      unitEntry_.typeSlotText.clear();
      UnitRecord& rec = unitEntry_.unit->rec;
      rec.id = world.DrawObjectId();
      rec.owner = static_cast<uint8_t>(number % 100);
      rec.byte23 = static_cast<uint8_t>(number / 100);
      return &unitEntry_;
    }
    case section_slot::kCvp: {
      regionEntry_ = RegionSectionEntry{};
      regionEntry_.region = RegionForSection(world, number);
      if (regionEntry_.region == nullptr) return nullptr;
      regionEntry_.region->regionId = static_cast<uint16_t>(number);
      return &regionEntry_;
    }
    case section_slot::kRegionScen: {
      const int32_t id = FirstColumn(holder, false);
      return id != 0 ? SectionRegion(world, id) : nullptr;
    }
    case section_slot::kRegionProducts: {
      CRegion* region = SectionRegion(world, number);
      const int32_t product = FirstColumn(holder, true);
      return region != nullptr && InRange(product, 0, 11) ? &region->productRows[product] : nullptr;
    }
    case section_slot::kRegionSocials: {
      CRegion* region = SectionRegion(world, number);
      const int32_t social = FirstColumn(holder, true);
      return region != nullptr && InRange(social, 0, 7) ? &region->socialEffects[social] : nullptr;
    }
    case section_slot::kRegionReligions: {
      CRegion* region = SectionRegion(world, number);
      const int32_t religion = FirstColumn(holder, true);
      return region != nullptr && InRange(religion, 0, 11) ? &region->religionValues[religion] : nullptr;
    }
    case section_slot::kGrouping:
      if (SectionRegion(world, number) == nullptr) return nullptr;
      idRow_ = RegionIdRow{};
      return &idRow_;
    case section_slot::kRegionIncl:
      holder.recordIndex = FirstColumn(holder, false);
      if (!InRange(holder.recordIndex, 1, kHighestRegionId)) return nullptr;
      idRow_ = RegionIdRow{};
      return &idRow_;
    case section_slot::kRegionTechs:
    case section_slot::kRegionUnitDesigns:
      idPair_ = RegionIdPair{static_cast<uint16_t>(number), 0};
      return &idPair_;
    case section_slot::kCvpRel:
      if (SectionRegion(world, number) == nullptr) return nullptr;
      relationRow_ = RegionRelationRow{number, {}, {}};
      return &relationRow_;
    case section_slot::kRegionText:
      holder.recordIndex = FirstColumn(holder, true);
      if (targets_.tables == nullptr || !InRange(holder.recordIndex, 0, kHighestRegionId)) return nullptr;
      regionText_ = RegionTextEntry{};
      return &regionText_;
    case section_slot::kWmData:
      return world.economy.get();
    case section_slot::kWmProdData:
      return world.economy != nullptr && InRange(number, 0, kWorldMarketRowCount - 1) ? &world.economy->rows[number]
                                                                                       : nullptr;
    case section_slot::kPeople: {
      const int32_t count = static_cast<int32_t>(std::min<size_t>(world.gameState.leaderCount, world.leaders.size()));
      const int32_t index = FirstColumn(holder, false);
      LeaderRecord* leader = RowAt(world.leaders, index, 1, count - 1);
      if (leader != nullptr) leader->number = static_cast<uint32_t>(index);
      return leader;
    }
    case section_slot::kTtr:
    case section_slot::kTtrText: {
      const int32_t count = static_cast<int32_t>(std::min<size_t>(world.gameState.techCount, world.techs.size()));
      return RowAt(world.techs, FirstColumn(holder, true), 0, count - 1);
    }
    case section_slot::kNewsItems:
    case section_slot::kNewsItemsText: {
      const int32_t id = FirstColumn(holder, false);
      if (!InRange(id, 1, kEventDefinitionCapacity - 1) || static_cast<size_t>(id) >= world.eventDefinitions.size())
        return nullptr;
      std::unique_ptr<EventDefinition>& event = world.eventDefinitions[static_cast<size_t>(id)];
      if (event == nullptr) {
        event = std::make_unique<EventDefinition>();
        event->id = static_cast<uint16_t>(id);
      }
      return event.get();
    }
    case section_slot::kTheatres:
    case section_slot::kTheatresText:
      return RowAt(world.theatres, FirstColumn(holder, false), 1, kTheatreCount - 1);
    case section_slot::kPicnums: {
      PictureRecord* picture = RowAt(world.pictures, FirstColumn(holder, false), 1, kPictureCount - 1);
      if (picture != nullptr) *picture = PictureRecord();
      return picture;
    }
    case section_slot::kContinents:
      return RowAt(world.continents, FirstColumn(holder, false), 1, kContinentCount - 1);
    case section_slot::kRTreaties:
    case section_slot::kRTreatiesText:
      return RowAt(world.treaties, FirstColumn(holder, false), 1, kTreatySlotCount - 1);
    case section_slot::kWTreaties:
    case section_slot::kWTreatiesText:
      return RowAt(world.worldTreaties, FirstColumn(holder, false), 1, kTreatySlotCount - 1);
    case section_slot::kWmVotes:
    case section_slot::kWmVotesText:
      return RowAt(world.worldVotes, FirstColumn(holder, true), 0, kWorldVoteCount - 1);
    case section_slot::kTraining:
    case section_slot::kTrainingText:
      return RowAt(world.training, FirstColumn(holder, false), 1, kTrainingRowCount - 1);
    case section_slot::kSpotting:
      return RowAt(world.spotting, FirstColumn(holder, true), 0, kSpottingRowCount - 1);
    case section_slot::kGmc:
      return &world.sessionSettings;
    case section_slot::kSEvents:
      action_ = std::make_unique<ScheduledAction>();
      return action_.get();
    default:
      return nullptr;
  }
}
