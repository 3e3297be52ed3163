// Where the regions' sections find their records, and what follows when a record is read.
#include "regions/region_sections.h"

#include <algorithm>
#include <memory>

#include "data/section_rows.h"
#include "world/simulation_section_targets.h"
#include "world/region_relation_row.h"
#include "world/region_text.h"
#include "world/simulation_tables.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

using namespace section_rows;

// Connects lines of the data files to the records they fill. For each line BeginRecord picks a
// target by slot: either a row that lives in the world or the tables, which needs little or no
// work afterwards, or a scratch member of the supply. EndRecord then carries scratch contents over
// and converts raw columns into masks. The two steps share the scratch members and the section and
// record numbers kept in the holder, so they must run in pairs, begin before end, on the same
// supply object.
constexpr int32_t kHighestRegionId = static_cast<int32_t>(kRegionIdLimit) - 1;

// The region whose id is the section number, when it exists.
CRegion* SectionRegion(CWorld& world, int32_t id) {
  // The range test comes before the cast, so a negative number is refused instead of turning into
  // a huge unsigned id.
  return InRange(id, 0, kHighestRegionId) ? world.FindRegionById(static_cast<uint32_t>(id)) : nullptr;
}

// The region of a "CVP" section: the region with that id, else a new region record in the next
// record slot, entered in the id index.
CRegion* RegionForSection(CWorld& world, int32_t id) {
  if (!InRange(id, 0, kHighestRegionId)) return nullptr;
  if (CRegion* region = world.FindRegionById(static_cast<uint32_t>(id))) return region;
  // Slot 0 is left out of the scan and is never handed out: in an empty table the first region
  // goes to slot 1.
  int highest = 0;
  for (int index = 1; index < kRegionTableSize; ++index)
    if (world.regionTable[static_cast<size_t>(index)] != nullptr) highest = index;
  // The new slot follows the highest one in use and gaps are not refilled: with records in 1, 2
  // and 5 the next is 6. Once the last slot is taken no region can be added, even if a lower slot
  // is free, and the section gets no record.
  const int index = highest + 1;
  if (index >= kRegionTableSize) return nullptr;
  CRegion* region = world.SetRegionRecord(index, std::make_unique<CRegion>());
  region->InitLists();
  // The index maps id to slot, and the two numbers are independent. The record's own regionId is
  // not set here; the kCvp case of BeginWorldRecord does that.
  world.regionIdIndex[static_cast<size_t>(id)] = static_cast<uint16_t>(index);
  return region;
}

// The row's ids (their low 16 bits, up to the first that is 0) go into the empty entries of the
// region's group list, in order.
void FillGroupList(CRegion& region, const RegionIdRow& row) {
  // The position is kept from one value to the next, so the list is walked once and entries
  // already filled stay as they are. A list of 7, 0, 9, 0 and a row of 3, 4, 0, 5 give 7, 3, 9, 4;
  // the 5 comes after the terminating 0 and is not used.
  size_t entry = 0;
  for (const int32_t value : row.values) {
    const auto id = static_cast<uint16_t>(value);
    if (id == 0) break;
    while (entry < std::size(region.groupList) && region.groupList[entry] != 0) ++entry;
    // A full list ends the fill, and the ids left in the row are dropped.
    if (entry == std::size(region.groupList)) break;
    region.groupList[entry++] = id;
  }
}

// Turns a bit number into a mask. The number wraps at 32, which keeps the shift defined: 5 gives
// 32, 33 gives 2, and -1 becomes bit 31.
int32_t ShiftedBit(int32_t bit) { return static_cast<int32_t>(1u << (static_cast<uint32_t>(bit) % 32u)); }

// Carries state from the begin of a record to its end, so one object can have one record open at a
// time. Beginning another record of the same kind overwrites the scratch of the previous one.
class RegionSectionSupply : public SectionSupply {
 public:
  explicit RegionSectionSupply(const SimulationSectionTargets& targets) : targets_(targets) {}

  // The tables are tried first. A table slot refused there, for example for a number out of range,
  // has no case in BeginWorldRecord either, so the refusal stands and the result is null.
  void* BeginRecord(CSchemaReader& holder) override {
    if (void* row = BeginTableRecord(holder)) return row;
    return BeginWorldRecord(holder);
  }

  // Expects that BeginRecord returned a record for this line: the region, world and tables
  // pointers are used here without a test. Slots without a case wrote straight into their target
  // and need nothing more.
  void EndRecord(CSchemaReader& holder) override {
    CWorld* world = targets_.world;
    switch (holder.slot) {
      case section_slot::kCvp: {
        CRegion& region = *regionEntry_.region;
        region.SetDefaultStatus();
        // The availability keys are letter texts, like a unit type's availability.
        if (!regionEntry_.worldAvailText.empty())
          region.worldAvailMask = AvailabilityMaskOfText(regionEntry_.worldAvailText);
        // An absent key leaves the region's mask as it was, which differs from storing an empty
        // mask.
        if (!regionEntry_.armsAvailText.empty())
          region.armsAvailMask = AvailabilityMaskOfText(regionEntry_.armsAvailText);
        break;
      }
      case section_slot::kGrouping:
        if (CRegion* region = world->FindRegionById(static_cast<uint32_t>(holder.sectionNumber)))
          FillGroupList(*region, idRow_);
        break;
      case section_slot::kRegionIncl: {
        const auto id = static_cast<uint32_t>(holder.recordIndex);
        // The id is marked present even when no region has it; the group list is filled just when
        // the region exists. BeginRecord has already limited the id to 1..kHighestRegionId.
        world->regionIdPresent[id] = 1;
        if (CRegion* region = world->FindRegionById(id)) FillGroupList(*region, idRow_);
        break;
      }
      case section_slot::kRegionTechs:
        world->regionTechs.PushBack4(idPair_.Packed());
        break;
      case section_slot::kRegionUnitDesigns:
        world->regionUnitDesigns.PushBack4(idPair_.Packed());
        break;
      case section_slot::kCvpRel:
        world->regionRelations.PushBack24(&relationRow_);
        break;
      case section_slot::kRegionText: {
        RegionTextEntry& entry = targets_.tables->regionTexts[static_cast<size_t>(holder.recordIndex)];
        // Empty texts are skipped, so a line that leaves a column blank keeps the text stored
        // earlier for that region.
        for (size_t i = 0; i < entry.texts.size(); ++i)
          if (!regionText_.texts[i].empty()) entry.texts[i] = std::move(regionText_.texts[i]);
        regionText_ = RegionTextEntry{};
        break;
      }
      case section_slot::kCabPriorities: {
        auto& row = *static_cast<CabinetPriorityRow*>(holder.record);
        // The columns arrive as plain numbers and leave as masks. For priority 3, a nonzero
        // postMask becomes 8, and a concernMask of 5 becomes 32. The text slot of the same rows
        // has no case here, because a second pass would shift the finished masks again.
        if (row.postMask != 0) row.postMask = ShiftedBit(holder.recordIndex);
        row.concernMask = ShiftedBit(row.concernMask);
        break;
      }
      default:
        break;
    }
  }

 private:
  // The tables beside the world: the cabinet tables, the technology effect texts and the region texts.
  void* BeginTableRecord(CSchemaReader& holder) {
    if (targets_.tables == nullptr) return nullptr;
    SimulationTables& tables = *targets_.tables;
    const int32_t number = holder.sectionNumber;
    switch (holder.slot) {
      case section_slot::kCabPriorities:
      case section_slot::kCabPrioritiesText: {
        // The group must be read before the priority, as both reads take their value from the same
        // line in turn.
        const int32_t group = holder.reader->ReadInt(0);
        const int32_t priority = holder.reader->ReadInt(0);
        if (!InRange(group, 0, kCabinetGroupCount - 1) || !InRange(priority, 1, kCabinetPriorityCount - 1))
          return nullptr;
        // The section number is replaced by the group from the line, and recordIndex keeps the
        // priority, which EndRecord needs as the bit number of postMask.
        holder.sectionNumber = group;
        holder.recordIndex = priority;
        // The table is flat, one run of kCabinetPriorityCount rows per group: group 2, priority 3
        // is row 2 * kCabinetPriorityCount + 3. Priority 0 is refused above, so the first row of a
        // run is not filled from here.
        return &tables.cabinetPriorities[static_cast<size_t>(group * kCabinetPriorityCount + priority)];
      }
      case section_slot::kCabConcerns: {
        const int32_t column = holder.reader->ReadInt(0);
        if (!InRange(number, 0, kCabinetGroupCount - 1) || !InRange(column, 1, kCabinetPriorityCount - 1))
          return nullptr;
        return &tables.cabinetConcerns[static_cast<size_t>(number * kCabinetPriorityCount + column)];
      }
      case section_slot::kTechEffectsText:
        return RowOfFirstColumn(holder, tables.techEffectTexts, 0, kTechEffectTextCount - 1, true);
      case section_slot::kRegionText:
        // EndRecord uses recordIndex as the index into regionTexts, so it has to be stored here
        // and checked before the record is accepted. No region record needs to exist for its texts
        // to be read.
        holder.recordIndex = FirstColumn(holder, true);
        if (!InRange(holder.recordIndex, 0, kHighestRegionId)) return nullptr;
        regionText_ = RegionTextEntry{};
        return &regionText_;
      default:
        return nullptr;
    }
  }

  void* BeginWorldRecord(CSchemaReader& holder) {
    if (targets_.world == nullptr) return nullptr;
    CWorld& world = *targets_.world;
    const int32_t number = holder.sectionNumber;
    switch (holder.slot) {
      case section_slot::kCvp: {
        // Starts from an empty entry so that availability texts of the previous section cannot
        // reach this region's masks.
        regionEntry_ = RegionSectionEntry{};
        regionEntry_.region = RegionForSection(world, number);
        if (regionEntry_.region == nullptr) return nullptr;
        regionEntry_.region->regionId = static_cast<uint16_t>(number);
        return &regionEntry_;
      }
      case section_slot::kRegionScen: {
        const int32_t id = FirstColumn(holder, false);
        // Id 0 is refused here although SectionRegion itself would accept it.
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
        // Tests just that the region exists; EndRecord looks it up again by the same section
        // number.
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
        // The pair starts with the section number as its first id and 0 as its second, until the
        // line's columns are read.
        idPair_ = RegionIdPair{static_cast<uint16_t>(number), 0};
        return &idPair_;
      case section_slot::kCvpRel:
        if (SectionRegion(world, number) == nullptr) return nullptr;
        relationRow_ = RegionRelationRow{number, {}, {}};
        return &relationRow_;
      case section_slot::kWmData:
        return world.economy.get();
      case section_slot::kWmProdData:
        return world.economy != nullptr && InRange(number, 0, kWorldMarketRowCount - 1) ? &world.economy->rows[number]
                                                                                         : nullptr;
      case section_slot::kPeople: {
        // The smaller of the game's count and the array's size bounds the index: a count of 10
        // with 8 records allows 1 to 7. With a count of 0 or 1 the range is empty and no line
        // finds a record.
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
        // The definition is created by whichever section names the id first, data or text; later
        // lines find the same object and add to it.
        if (event == nullptr) {
          event = std::make_unique<EventDefinition>();
          event->id = static_cast<uint16_t>(id);
          // The data keeps no column for the news and follow-up switches: a defined event makes
          // news and runs its follow-up, and its level 0 switches it off.
          event->newsSwitch = 1;
          event->followUpSwitch = 1;
        }
        return event.get();
      }
      case section_slot::kRTreaties:
      case section_slot::kRTreatiesText:
        return RowAt(world.treaties, FirstColumn(holder, false), 1, kTreatySlotCount - 1);
      case section_slot::kWTreaties:
      case section_slot::kWTreatiesText:
        return RowAt(world.worldTreaties, FirstColumn(holder, false), 1, kTreatySlotCount - 1);
      case section_slot::kWmVotes:
      case section_slot::kWmVotesText:
        return RowAt(world.worldVotes, FirstColumn(holder, true), 0, kWorldVoteCount - 1);
      default:
        return nullptr;
    }
  }

  SimulationSectionTargets targets_;
  // Scratch records, one per kind, reused line after line.
  RegionSectionEntry regionEntry_;
  // Shared by kGrouping and kRegionIncl, which both clear it before a line is read, since a
  // leftover id would be added to the wrong region's list.
  RegionIdRow idRow_;
  RegionIdPair idPair_{};
  RegionRelationRow relationRow_{};
  RegionTextEntry regionText_;
};

}  // namespace

void RegisterRegionSections(SectionRegistry& registry, const SimulationSectionTargets& targets) {
  // The targets are captured by value because the function may be called after this one has
  // returned. Every call makes a new supply with scratch records of its own.
  const auto supply = [targets] { return std::make_unique<RegionSectionSupply>(targets); };
  registry.Register(RegionSectionDefinitions(), supply);
  registry.Register(GameDataSectionDefinitions(), supply);
}
