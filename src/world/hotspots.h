#pragma once
// The AI's chosen hexes: one list of hotspots per region, kept by the world. A region's planner adds
// hotspots to its own list and retires them (position and owner 0) rather than unlinking them; the
// interface adds the local player's. A hotspot lives until the lists are emptied with the regions,
// so a pointer to one stays valid for the game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CWorld;

// The stored 32-byte record of a hotspot (a game part's hotspot section).
struct HotspotRecord {
  uint8_t listLinks[12];  // 0: the links of the original list item; 0 here
  uint32_t position;      // 12: hex position; 0 = retired
  uint32_t word16;        // 16: cleared when made
  uint8_t level;          // 20
  uint8_t groupSize;      // 21
  uint8_t byte22;         // 22
  uint8_t requestKind;    // 23
  uint8_t priorityStep;   // 24
  uint8_t byte25;         // 25
  uint8_t owner;          // 26: the region that keeps it; 0 = retired
  uint8_t hotspotFlags;   // 27
  uint32_t refreshTick;   // 28: game tick of the last announcement or refresh
};
static_assert(sizeof(HotspotRecord) == 32);
static_assert(offsetof(HotspotRecord, position) == 12);
static_assert(offsetof(HotspotRecord, owner) == 26);
static_assert(offsetof(HotspotRecord, refreshTick) == 28);

class CHotspot {
 public:
  HotspotRecord rec{};
};

// The per-region lists, each in the order its hotspots were added. Every operation holds the lock it
// is given (the world's pooled-records lock), briefly, and takes no other.
class HotspotBoard {
 public:
  static constexpr int kRegions = 256;

  explicit HotspotBoard(std::recursive_mutex& lock) : lock_(lock) {}
  HotspotBoard(const HotspotBoard&) = delete;
  HotspotBoard& operator=(const HotspotBoard&) = delete;

  // Appends the hotspot to the list of `region` (0..255); null for a region outside.
  CHotspot* Add(int region, std::unique_ptr<CHotspot> hotspot);
  // The first hotspot of the region's list at `position`; null for none, for position 0 (no hex: a
  // retired hotspot is at 0) and for a region outside 0..255.
  CHotspot* Find(int region, uint32_t position);
  // Empties every list.
  void Clear();
  // Visits the hotspots of the region's list in order (visit(CHotspot&)), holding the lock for the
  // whole walk: a visitor may change the records, and may take only locks that come after it.
  template <typename Visit>
  void ForEach(int region, Visit&& visit) {
    if (region < 0 || region >= kRegions) return;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (const auto& hotspot : lists_[static_cast<size_t>(region)]) visit(*hotspot);
  }
  // The lock the board holds (the world's pooled-records lock): a reader or writer of a hotspot's
  // fields on another thread holds it meanwhile.
  std::recursive_mutex& Lock() { return lock_; }

 private:
  std::recursive_mutex& lock_;
  std::array<std::vector<std::unique_ptr<CHotspot>>, kRegions> lists_;
};

// The region's hotspot on the cell: the first of its list whose position is the cell's; null when
// there is none or the cell is off the map.
CHotspot* FindPlayerHexRecord(CWorld& world, uint32_t cell, int region);
