#include "data/game_sections.h"

#include "data/data_tables.h"
#include "data/game_date.h"
#include "data/schema_reader.h"
#include "gfx/picture_textures.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "units/order_of_battle_unit.h"
#include "units/unit_type.h"
#include "world/mapx_file.h"
#include "world/world.h"

namespace {

constexpr uint16_t kFirstLowerableType = 21000;
constexpr uint16_t kLastLowerableType = 21999;
constexpr uint16_t kLoweredTypeStep = 1000;

// The row's ids (their low 16 bits, up to the first that is 0) go into the empty entries of the
// region's group list, in order.
void FillGroupList(CRegion& region, const RegionIdRow& row) {
  size_t entry = 0;
  for (const int32_t value : row.values) {
    const auto id = static_cast<uint16_t>(value);
    if (id == 0) break;
    while (entry < std::size(region.groupList) && region.groupList[entry] != 0) ++entry;
    if (entry == std::size(region.groupList)) break;
    region.groupList[entry++] = id;
  }
}

// An order-of-battle line ends: in an "OOB" section past the first, types 21,000..21,999 stand for
// the types 1,000 lower; then the line is finished into units.
void FinishUnitLine(CWorld& world, OrderOfBattleEntry& entry, bool orderOfBattle, int32_t sectionNumber) {
  if (CUnitList* unit = entry.created.get()) {
    uint16_t& typeNumber = unit->rec.typeNumber;
    if (orderOfBattle && sectionNumber >= 1 && typeNumber >= kFirstLowerableType && typeNumber <= kLastLowerableType)
      typeNumber = static_cast<uint16_t>(typeNumber - kLoweredTypeStep);
  }
  FinishOrderOfBattleUnit(world, entry);
}

int32_t ShiftedBit(int32_t bit) { return static_cast<int32_t>(1u << (static_cast<uint32_t>(bit) % 32u)); }

}  // namespace

ResultCode GameSections::OnSectionStep(CSchemaReader& holder, SectionStep step) {
  switch (step) {
    case SectionStep::kBeginRecord:
      holder.record = BeginRecord(holder);
      return holder.record != nullptr ? kResultOk : kResultFail;
    case SectionStep::kEndRecord:
      if (holder.record != nullptr) EndRecord(holder);
      return kResultOk;
    case SectionStep::kEndSection:
      EndSection(holder);
      return kResultOk;
  }
  return kResultFail;
}

void* GameSections::BeginRecord(CSchemaReader& holder) {
  if (void* record = BeginWorldRecord(holder)) return record;
  if (void* record = BeginInterfaceRecord(holder)) return record;
  return BeginTableRecord(holder);
}

void GameSections::EndRecord(CSchemaReader& holder) {
  CWorld* world = targets_.world;
  DataTables* tables = targets_.tables;
  switch (holder.slot) {
    case section_slot::kUnits:
      CheckUnitTypeRecord(*static_cast<UnitType*>(holder.record));
      break;
    case section_slot::kTerrain: {
      auto& counts = static_cast<TerrainType*>(holder.record)->counts108;
      counts[2] = static_cast<int32_t>(static_cast<uint32_t>(counts[2]) + static_cast<uint32_t>(counts[0]));
      counts[3] = static_cast<int32_t>(static_cast<uint32_t>(counts[3]) + static_cast<uint32_t>(counts[1]));
      break;
    }
    case section_slot::kOob:
    case section_slot::kOof:
      FinishUnitLine(*world, unitEntry_, holder.slot == section_slot::kOob, holder.sectionNumber);
      break;
    case section_slot::kCvp: {
      CRegion& region = *regionEntry_.region;
      region.SetDefaultStatus();
      // The availability keys are letter texts, like a unit type's availability.
      if (!regionEntry_.worldAvailText.empty())
        region.worldAvailMask = AvailabilityMaskOfText(regionEntry_.worldAvailText);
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
      RegionTextEntry& entry = tables->regionTexts[static_cast<size_t>(holder.recordIndex)];
      for (size_t i = 0; i < entry.texts.size(); ++i)
        if (!regionText_.texts[i].empty()) entry.texts[i] = std::move(regionText_.texts[i]);
      regionText_ = RegionTextEntry{};
      break;
    }
    case section_slot::kSEvents: {
      ScheduledAction& action = *action_;
      if (action.dueTick != 0) action.dueTick += world->gameState.currentTick;
      if (action.randomModulo != 0) action.dueTick += world->sessionSettings.sessionRandom % action.randomModulo;
      world->scheduledActions.Add(std::move(action_));
      break;
    }
    case section_slot::kMap:
      // The map is read into the world unless the caller takes the name itself; a map file that is
      // missing or refused leaves the world without a map, as a scenario without one.
      if (oneText_.text.empty()) break;
      if (targets_.loadMapFile) {
        targets_.loadMapFile(oneText_.text);
      } else if (world != nullptr) {
        LoadMapxFile(*world, oneText_.text);
      }
      break;
    case section_slot::kSav:
      if (!oneText_.text.empty() && targets_.startSavedGame) targets_.startSavedGame(oneText_.text);
      break;
    case section_slot::kHaps:
      screen_ = targets_.screens->SettleLoadedScreen(screen_);
      holder.record = static_cast<HapRecord*>(screen_);
      screen_->ResolveDefaultParent();
      break;
    case section_slot::kHapob:
      // The object finds its owner screen and its parent there.
      targets_.screens->AdoptLoadedObject(std::move(object_));
      break;
    case section_slot::kObStyles: {
      auto& style = *static_cast<ObStyle*>(holder.record);
      // The font itself is looked up when drawing: fonts are made after the styles are read and
      // are made again when the device or the language changes.
      if (style.fontNumber < 0 || style.fontNumber >= kFontSlotCount) style.fontNumber = 0;
      break;
    }
    case section_slot::kCabPriorities: {
      auto& row = *static_cast<CabinetPriorityRow*>(holder.record);
      if (row.postMask != 0) row.postMask = ShiftedBit(holder.recordIndex);
      row.concernMask = ShiftedBit(row.concernMask);
      break;
    }
    case section_slot::kPicnums:
      LoadPicnumTextures(*static_cast<PictureRecord*>(holder.record), targets_.textures);
      break;
    case section_slot::kTutorial:
      tables->tutorial.Append(holder.sectionNumber, std::move(tutorialStep_));
      break;
    default:
      break;
  }
}

void GameSections::EndSection(CSchemaReader& holder) {
  if (holder.slot == section_slot::kLocalize && targets_.tables != nullptr) {
    // The calendar names its months with the localised lists.
    const LocalizedTexts& texts = targets_.tables->texts;
    MonthNames& months = CalendarMonthNames();
    months.longNames = texts.monthsinyearl;
    months.shortNames = texts.monthsinyearsh;
  }
}
