// Where the simulation's own sections find their records (the AI tables and the scheduled
// actions), and the registration of every section of the simulation.
#include "sim/simulation_sections.h"

#include <memory>
#include <utility>

#include "data/section_rows.h"
#include "regions/region_sections.h"
#include "sim/saved_game_load.h"
#include "units/unit_sections.h"
#include "world/saved_game.h"
#include "world/scheduled_action.h"
#include "world/simulation_tables.h"
#include "world/world.h"
#include "world/world_instance.h"
#include "world/world_sections.h"

namespace {

using namespace section_rows;

// Gives the reader the memory each record is filled into. Rows of the AI tables are filled in
// place and need no further work, while a scheduled action is held in action_ until EndRecord has
// fixed its due tick and handed it to the world.
class SimulationSectionSupply : public SectionSupply {
 public:
  explicit SimulationSectionSupply(const SimulationSectionTargets& targets) : targets_(targets) {}

  void* BeginRecord(CSchemaReader& holder) override {
    if (holder.slot == section_slot::kSEvents) {
      if (targets_.world == nullptr) return nullptr;
      action_ = std::make_unique<ScheduledAction>();
      return action_.get();
    }
    if (targets_.tables == nullptr) return nullptr;
    SimulationTables& tables = *targets_.tables;
    switch (holder.slot) {
      case section_slot::kBuildSequence:
        return NextRow(holder, tables.buildSequences);
      case section_slot::kUnitWeighting:
        return NextRow(holder, tables.unitWeightings);
      case section_slot::kMissileWeighting:
        return NextRow(holder, tables.missileWeightings);
      case section_slot::kAiReqResponse:
        return NextRow(holder, tables.aiRequestResponses);
      default:
        return nullptr;
    }
  }

  void EndRecord(CSchemaReader& holder) override {
    if (holder.slot != section_slot::kSEvents) return;
    CWorld& world = *targets_.world;
    ScheduledAction& action = *action_;
    // A nonzero due tick is read as an offset from the current tick; 0 stays 0 here. With 100 in
    // the record, a current tick of 5000, a modulo of 30 and a session random number of 47, the
    // action falls due at 5000 + 100 + 17 = 5117.
    if (action.dueTick != 0) action.dueTick += world.gameState.currentTick;
    // The spread comes from the session's random number, not a fresh draw, so equal settings give
    // equal ticks. The zero test also prevents a division by zero.
    if (action.randomModulo != 0) action.dueTick += world.sessionSettings.sessionRandom % action.randomModulo;
    world.scheduledActions.Add(std::move(action_));
  }

 private:
  SimulationSectionTargets targets_;
  std::unique_ptr<ScheduledAction> action_;
};

}  // namespace

SimulationSectionTargets& ProgramSimulationTargets() {
  // Built once, on the first call; later callers get the same object and see changes made to it.
  static SimulationSectionTargets targets = [] {
    SimulationSectionTargets program{&World(), &SimTables()};
    // A scenario that names a saved game continues it from the cache, keeping the session it set up.
    program.startSavedGame = [](const std::string& savedGame) {
      LoadSavedGame(World(), savedGame, kSavedGameCacheFolder, true);
    };
    return program;
  }();
  return targets;
}

void RegisterSimulationSections(SectionRegistry& registry, const SimulationSectionTargets& targets) {
  RegisterWorldSections(registry, targets);
  RegisterRegionSections(registry, targets);
  RegisterUnitSections(registry, targets);
  // The lambda keeps its own copy of the targets, so it doesn't depend on the caller's reference
  // staying alive.
  registry.Register(SimulationSectionDefinitions(),
                    [targets] { return std::make_unique<SimulationSectionSupply>(targets); });
}
