#pragma once
// Scheduled actions ("SEVENTS"): changes that the scenario makes at a given game tick. A stored
// 88-byte record; the list keeps them in due-tick order, actions due at the same tick in the order
// they were added.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

struct ScheduledAction {
  uint32_t dueTick;        // 0: column 0; relative to the tick of loading until the list takes it
  uint32_t randomModulo;   // 4: column 1; a session-random delay below this is added
  uint32_t actionCode;     // 8: column 2; scheduled_action_code, 0 = none
  int32_t eventId;         // 12: column 3; the news raised afterwards, or a type or item for some codes
  int32_t actingRegionId;  // 16: column 4; a region id, -1 the local region
  int32_t otherRegionId;   // 20: column 5; a region id, -1 the local region, 0 none (slot 0 stands in)
  uint32_t actionFlags;    // 24: columns 6..10 (bits 0x1..0x10) and 13..16 (bits 0x20..0x100)
  int32_t arguments[4];    // 28: column 11; A..D
  float values[4];         // 44: column 12; VA..VD (VA stands in for A where A is 0)
  uint8_t reserved60[28];
};
static_assert(sizeof(ScheduledAction) == 88);
static_assert(offsetof(ScheduledAction, actionFlags) == 24);
static_assert(offsetof(ScheduledAction, arguments) == 28);
static_assert(offsetof(ScheduledAction, values) == 44);

class ScheduledActionList {
 public:
  // Takes an action, keyed by its due tick.
  void Add(std::unique_ptr<ScheduledAction> action);
  size_t Count() const { return byDueTick_.size(); }
  // The action due first, or null.
  const ScheduledAction* First() const { return byDueTick_.empty() ? nullptr : byDueTick_.begin()->second.get(); }
  // Removes and returns the action due first.
  std::unique_ptr<ScheduledAction> TakeFirst();
  void Clear() { byDueTick_.clear(); }
  // Visits the actions in list order (due tick, then arrival).
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [due, action] : byDueTick_) visit(*action);
  }

 private:
  // The due tick is an exact key: ticks pass 2^24 in long games, where a float key would merge them.
  std::multimap<uint32_t, std::unique_ptr<ScheduledAction>> byDueTick_;
};
