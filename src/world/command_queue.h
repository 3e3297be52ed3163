#pragma once
// The game-command queue of the world: CCmdQueList nodes in one intrusive list, kept sorted by due
// tick and then sequence number (both unsigned); equal keys keep their arrival order. Every access
// holds the command-queue lock (world lock 0), which is re-entrant: posting holds it from the
// sequence stamp through the immediate application to the insertion.
#include <cstdint>
#include <memory>
#include <mutex>

#include "data/intrusive_list.h"
#include "world/game_command.h"

class CCmdQueList : public CLListItem {
 public:
  explicit CCmdQueList(std::unique_ptr<CGameCommand> queued, int steps = 0)
      : command(std::move(queued)), immediateSteps(steps) {}

  // True when this node's command has a lower due tick, or the same due tick and a lower sequence.
  bool GoesBefore(const CCmdQueList& other) const;
  // A command queue holds CCmdQueList nodes only.
  bool IsBefore(const CLListItem& other) const override;
  void* GetData() override { return command.get(); }

  std::unique_ptr<CGameCommand> command;
  // The counter steps that the immediate application on this machine made (CGameCommand::Execute).
  int immediateSteps;
};

class CCommandQueue {
 public:
  explicit CCommandQueue(std::recursive_mutex& lock) : lock_(lock) {}
  ~CCommandQueue() { Clear(); }
  CCommandQueue(const CCommandQueue&) = delete;
  CCommandQueue& operator=(const CCommandQueue&) = delete;

  std::recursive_mutex& Lock() const { return lock_; }

  // Each takes the lock for its own work.
  CCmdQueList* Insert(std::unique_ptr<CCmdQueList> node);
  CCmdQueList* First() const;
  // Unlinks a node of this queue and hands it over with its command and payload.
  std::unique_ptr<CCmdQueList> Take(CCmdQueList* node);
  // Frees every node (the world's reset, the end of a game) and forgets the drained tick.
  void Clear();
  int Count() const;
  // The last tick whose due commands have all run (0 before the first drain). The drain marks it
  // under the lock when it finds the queue holds no more commands due by that tick, so a command
  // inserted later and due by it would run late.
  uint32_t DrainedThrough() const;
  void MarkDrained(uint32_t tick);

  // Visits the commands in queue order under the lock (the game-file writer); stops when the visitor
  // returns false.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (CLListItem* item = list_.first; item != nullptr; item = item->next)
      if (!visit(static_cast<const CGameCommand&>(*static_cast<CCmdQueList*>(item)->command))) return;
  }

 private:
  std::recursive_mutex& lock_;
  CLList list_;
  uint32_t drainedThrough_ = 0;
};
