// Queuing research and build items as commands: what the interface and the AI ask for.
#include <vector>

#include "platform/debug_trace.h"
#include "regions/technology_table.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

constexpr int kUnitTypeQueuedEvent = 419;

// Each change to an item goes out as a command under the region's number; the item entries
// themselves are not written here.
void PostItemCommand(CWorld& world, const CRegion& region, uint32_t code, int32_t a1, int32_t a2, int32_t a3) {
  auto command = CGameCommand::Init(world, code, region.regionNumber);
  command->rec.arg1 = a1;
  command->rec.arg2 = a2;
  command->rec.arg3 = a3;
  CGameCommand::Post(world, std::move(command), true);
}

void PostStatusBits(CWorld& world, const CRegion& region, const CResearchList& entry, uint32_t mask, bool set) {
  PostItemCommand(world, region, command_code::kSetItemStatusBits, static_cast<int32_t>(entry.rec.id),
                  static_cast<int32_t>(mask), set ? 1 : 0);
}

// Posts the item after its missing prerequisites, deepest first. `visited` holds the technologies already on
// their way in this call, so a loop of prerequisites in the data posts each one once.
void QueueItem(CWorld& world, CRegion& region, int index, int kind, std::vector<bool>& visited) {
  // An item that does not exist ends this branch with nothing posted.
  const std::optional<ItemPrerequisites> prerequisites = PrerequisitesOfItem(world, kind, index);
  if (!prerequisites) return;
  // Marked before the loop, so a chain of prerequisites that leads back here stops. Unit types are
  // not marked, because the flags are indexed by technology number.
  if (kind == item_kind::kTechnology) visited[static_cast<size_t>(index)] = true;
  for (const int tech : *prerequisites) {
    if (TechInPlay(world, tech) == nullptr || region.HasTech(world, tech) || visited[static_cast<size_t>(tech)])
      continue;
    const CResearchList* entry = region.FindItemEntry(world, false, tech, item_kind::kTechnology);
    // A prerequisite whose entry is already open is left as it is, and its own prerequisites are
    // not walked.
    if (entry == nullptr || !entry->IsOpen(false)) QueueItem(world, region, tech, item_kind::kTechnology, visited);
  }
  // Reached only after the recursion: if C needs B and B needs A, and none is held or open, the
  // commands go out for A, B, then C.
  if (const CResearchList* entry = region.FindItemEntry(world, false, index, kind)) {
    PostStatusBits(world, region, *entry, item_status::kUnderWay, false);
    PostStatusBits(world, region, *entry, item_status::kQueued, true);
    PostStatusBits(world, region, *entry, item_status::kFinished | item_status::kUnderWay, false);
  } else {
    PostItemCommand(world, region, command_code::kAddResearchItem, kind, index, 0);
  }
}

}  // namespace

// Touches the under-way bit alone; the queued bit and the prerequisites are left to
// QueueItemWithPrerequisites.
void CRegion::IssueItemStatusCommand(CWorld& world, const CResearchList& entry, bool set) {
  PostStatusBits(world, *this, entry, item_status::kUnderWay, set);
}

void CRegion::QueueItemWithPrerequisites(CWorld& world, int index, int kind) {
  // Must come first, since the unit type lookup below indexes the table with no check of its own.
  if (!PrerequisitesOfItem(world, kind, index)) {
    DebugTrace("region %d: item %d of kind %d not queued: no such item\n", regionNumber, index, kind);
    return;
  }
  if (kind == item_kind::kUnitType && regionNumber == LocalRegionIndex(world)) {
    const UnitType& type = world.unitTypes[static_cast<size_t>(index)];
    RaiseEvent(world, regionNumber, kUnitTypeQueuedEvent, nullptr, static_cast<uint32_t>(index), type.classIndex, 0, 0,
               0, false);
  }
  // One flag per technology, fresh for each call and shared by the whole recursion.
  std::vector<bool> visited(TechTableCount(world));
  QueueItem(world, *this, index, kind, visited);
}
