#pragma once
// The local player's unit selection as the interface controller keeps it: the units picked as a
// group and the working selection that orders go to, the units that show as selected, the last
// hot-key group pressed, and the order settings the unit department edits for the selection.
//
// The lists hold unit ids, never unit pointers: the simulation thread frees units during a game, so
// every use looks the unit up again and passes over one that is gone. Nothing here is game state:
// the selection is this machine's own, and orders leave it only as game commands.
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

struct SelectionOrderEdit {
  static constexpr int kSettings = 16;
  static constexpr int32_t kDiffers = -1;  // the selected units disagree
  static constexpr int32_t kUnset = -2;    // no unit was seen

  uint32_t ordersDirty = 0;  // 1 after a setting was edited and not yet applied
  // The sixteen 2-bit order settings (0..3), kDiffers or kUnset.
  std::array<int32_t, kSettings> orderSettings{};
  uint32_t orderMask = 0;  // order word 13 of every selected unit ANDed, or the region's default
  uint32_t orderMaskChanged = 0;
  uint32_t orderFlags = 0;  // order byte 3 ANDed over the selection
  uint32_t orderFlagsChanged = 0;
  // What every selected unit shares (kDiffers when they differ, kUnset when no unit was seen).
  int32_t commonOrderType = kUnset;
  int32_t commonTypeClass = kUnset;
  int32_t commonUnitType = kUnset;
  int32_t commonIntensity = kUnset;
  int32_t commonTargetUnit = kUnset;
  int32_t commonSecondTarget = kUnset;
};

class UnitSelection {
 public:
  static constexpr int kGroups = 256;  // hot-key groups 0..255; 0 is no group
  static constexpr int kLastFreeGroup = 97;
  static constexpr int kNoFreeGroup = 98;
  static constexpr uint32_t kDoublePressMs = 1000;

  // The units picked as a group, and the working selection (a part of them): ids in picking order,
  // each at most once, so that no unit is ever ordered twice by one order.
  const std::vector<uint32_t>& Group() const { return group_; }
  const std::vector<uint32_t>& Selection() const { return selection_; }
  bool Empty() const { return selection_.empty(); }
  bool InGroup(uint32_t id) const { return Contains(group_, id); }
  bool InSelection(uint32_t id) const { return Contains(selection_, id); }
  // Appends when absent; true when appended.
  bool AddToGroup(uint32_t id) { return AddUnique(group_, id); }
  bool AddToSelection(uint32_t id) { return AddUnique(selection_, id); }
  // Removes the selection's entries for which `drop(id)` holds (their selected mark goes too).
  template <typename Drop>
  void DropFromSelection(Drop&& drop) {
    std::erase_if(selection_, [&](uint32_t id) {
      if (!drop(id)) return false;
      marked_.erase(id);
      return true;
    });
  }
  // The selection becomes the group.
  void SelectionFromGroup() { selection_ = group_; }
  // Removes the group's entries for which `drop(id)` holds.
  template <typename Drop>
  void DropFromGroup(Drop&& drop) {
    std::erase_if(group_, [&](uint32_t id) { return drop(id); });
  }
  void Clear() {
    selection_.clear();
    group_.clear();
    marked_.clear();
  }

  // The units that show as selected (the map and the lists mark them).
  bool Marked(uint32_t id) const { return marked_.contains(id); }
  void ClearMarks() { marked_.clear(); }
  void MarkSelection() { marked_.insert(selection_.begin(), selection_.end()); }

  // The last hot-key group pressed and when (the GUI frame clock), for the double press.
  int lastGroupKey = -1;
  uint32_t lastGroupKeyTick = 0;

  SelectionOrderEdit orders;

 private:
  static bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  static bool AddUnique(std::vector<uint32_t>& ids, uint32_t id) {
    if (Contains(ids, id)) return false;
    ids.push_back(id);
    return true;
  }

  std::vector<uint32_t> group_;
  std::vector<uint32_t> selection_;
  std::unordered_set<uint32_t> marked_;
};

// Whether a number names a hot-key group (0..255); a unit's group byte cannot hold any other.
constexpr bool IsGroupNumber(int group) { return group >= 0 && group < UnitSelection::kGroups; }
