// Where the world's sections find their records, and what follows when a record is read.
#include "world/world_sections.h"

#include <memory>

#include "data/section_rows.h"
#include "world/simulation_section_targets.h"
#include "world/mapx_file.h"
#include "world/world.h"

namespace {

using namespace section_rows;

// Serves all the world's sections by slot: BeginRecord chooses where a record's fields go, and
// EndRecord does the work that needs the finished record.
class WorldSectionSupply : public SectionSupply {
 public:
  explicit WorldSectionSupply(const SimulationSectionTargets& targets) : targets_(targets) {}

  // Returns the object the schema's offsets apply to, or null when there is no place for the
  // record.
  void* BeginRecord(CSchemaReader& holder) override {
    if (holder.slot == section_slot::kMap || holder.slot == section_slot::kSav) {
      // Cleared for each record, so a name from an earlier one cannot start its work again.
      oneText_ = OneText{};
      return &oneText_;
    }
    // The one-key sections above need no world; the sections below write into it.
    if (targets_.world == nullptr) return nullptr;
    CWorld& world = *targets_.world;
    switch (holder.slot) {
      case section_slot::kTerrain: {
        // Rows are taken in line order; a line past the table is refused.
        TerrainType* terrain = RowAt(world.terrainTypes, holder.recordIndex, 0, kTerrainTypeCount - 1);
        if (terrain == nullptr) return nullptr;
        // Moves on to the next row and stores the rows taken so far: after row 4 the count is 5. A
        // refused line returns earlier and leaves it alone.
        world.gameState.terrainTypeCount = static_cast<uint32_t>(++holder.recordIndex);
        return terrain;
      }
      case section_slot::kTerrainText:
        return RowAt(world.terrainTypes, FirstColumn(holder, true), 0, kTerrainTypeCount - 1);
      case section_slot::kGmc:
        return &world.sessionSettings;
      case section_slot::kTheatres:
      case section_slot::kTheatresText:
        return RowAt(world.theatres, FirstColumn(holder, false), 1, kTheatreCount - 1);
      case section_slot::kPicnums: {
        PictureRecord* picture = RowAt(world.pictures, FirstColumn(holder, false), 1, kPictureCount - 1);
        // Reset first, so a picture number given twice keeps nothing from its earlier line.
        if (picture != nullptr) *picture = PictureRecord();
        return picture;
      }
      case section_slot::kContinents:
        return RowAt(world.continents, FirstColumn(holder, false), 1, kContinentCount - 1);
      default:
        return nullptr;
    }
  }

  // For terrain and pictures, holder.record must still be the row BeginRecord returned.
  void EndRecord(CSchemaReader& holder) override {
    switch (holder.slot) {
      case section_slot::kTerrain: {
        auto& counts = static_cast<TerrainType*>(holder.record)->counts108;
        // The last two counts are read relative to the first two: 3, 5, 10, 20 becomes 3, 5, 13,
        // 25. Adding as unsigned makes an overflow wrap instead of being undefined.
        counts[2] = static_cast<int32_t>(static_cast<uint32_t>(counts[2]) + static_cast<uint32_t>(counts[0]));
        counts[3] = static_cast<int32_t>(static_cast<uint32_t>(counts[3]) + static_cast<uint32_t>(counts[1]));
        break;
      }
      case section_slot::kMap:
        // The map is read into the world unless the caller takes the name itself; a map file that is
        // missing or refused leaves the world without a map, as a scenario without one.
        if (oneText_.text.empty()) break;
        if (targets_.loadMapFile) {
          targets_.loadMapFile(oneText_.text);
        } else if (targets_.world != nullptr) {
          LoadMapxFile(*targets_.world, oneText_.text);
        }
        break;
      case section_slot::kSav:
        // Without a callback the name is dropped, as there is no fallback like the one for maps.
        if (!oneText_.text.empty() && targets_.startSavedGame) targets_.startSavedGame(oneText_.text);
        break;
      case section_slot::kPicnums: {
        auto& picture = *static_cast<PictureRecord*>(holder.record);
        // A scale of 0 means 1.
        if (picture.scale == 0.0f) picture.scale = 1.0f;
        // Called after the scale is settled, so the callback never sees 0.
        if (targets_.registerPictureTextures) targets_.registerPictureTextures(picture);
        break;
      }
      default:
        break;
    }
  }

 private:
  SimulationSectionTargets targets_;
  OneText oneText_;
};

}  // namespace

void RegisterWorldSections(SectionRegistry& registry, const SimulationSectionTargets& targets) {
  // The lambda copies the targets, so the caller's object may go; the world they point to must
  // outlive the supplies.
  registry.Register(WorldSectionDefinitions(), [targets] { return std::make_unique<WorldSectionSupply>(targets); });
}

void RegisterPictureSection(SectionRegistry& registry, const SimulationSectionTargets& targets) {
  // Bound by reference so that the one-element span points into the static table and not at a loop
  // copy.
  for (const SectionDefinition& section : WorldSectionDefinitions())
    if (section.slot == section_slot::kPicnums)
      registry.Register(std::span(&section, 1), [targets] { return std::make_unique<WorldSectionSupply>(targets); });
}
