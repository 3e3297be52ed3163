#pragma once
// The lists of the research department: a region's research and build items (the queue and the
// research page) and the technologies by their state for a region. Each keeps the player's row (by
// value) across its refill and counts what it gathered into the binding slot's group counts and the
// counters given (either may be null).
#include <cstdint>

class CGameInterface;
class Coblistbox;

// The items of the bound region that are neither finished nor given, in one bucket: keyed by the
// item's name while the list's sort selector is 0, else by its number, largest first; the rows of
// the list's row template hold the item. Every item counts; `activeCount` those queued (status bit
// 0x1). No item: the empty-list row.
int32_t FillResearchQueueList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* totalCount,
                              int32_t* activeCount);

// The same items on the research page: a header row from "RES1_LB0" (value 0) and, while group 1 is
// open, the items as rows of "RES1_LB1", keyed by name while the sort selector is 1.
int32_t FillResearchList(CGameInterface& ui, Coblistbox& list, int32_t* totalCount, int32_t* activeCount);

// Technology kinds a list's filterMask selects.
namespace tech_kind {
inline constexpr uint32_t kKnown = 0x1;             // the bound region has it
inline constexpr uint32_t kResearchable = 0x2;      // not known, both prerequisites known
inline constexpr uint32_t kLeadsToSelected = 0x4;   // a prerequisite, at any depth, of the selected one
inline constexpr uint32_t kUsesChosenType = 0x8;    // required by the chosen unit type
inline constexpr uint32_t kFollowsSelected = 0x10;  // the selected technology is one of its prerequisites
}  // namespace tech_kind

// The technologies in play (category 1..6) whose kind shares a bit with the list's filterMask,
// grouped by category: keyed by name (sort selector 0), by level byte (1, largest first) or by number
// (largest first); rows of the list's row template valued by the technology number. Returns the
// number listed, open group or not. A category above 6 has no group and is left out.
int32_t FillTechList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* totalCount, int32_t* activeCount);
