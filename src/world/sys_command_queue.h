#pragma once
// The system-command queue of the world: CCmdSysList items in post order, in one intrusive list
// guarded by the system-command lock (world lock 1). The lock is held only to append, to read the
// first item and to unlink one: commands run without it, so a running command may post more.
#include <memory>
#include <mutex>

#include "data/intrusive_list.h"
#include "world/sys_command.h"

class CCmdSysList : public CLListItem {
 public:
  explicit CCmdSysList(std::unique_ptr<SysCommand> queued) : command(std::move(queued)) {}
  void* GetData() override { return command.get(); }

  std::unique_ptr<SysCommand> command;
};

class CSysCommandQueue {
 public:
  explicit CSysCommandQueue(std::recursive_mutex& lock) : lock_(lock) {}
  ~CSysCommandQueue() { Clear(); }
  CSysCommandQueue(const CSysCommandQueue&) = delete;
  CSysCommandQueue& operator=(const CSysCommandQueue&) = delete;

  // Any thread: appends at the tail.
  void Append(std::unique_ptr<SysCommand> command);

  // The window thread: runs every queued command, oldest first, each without the lock, and frees it
  // after it ran. Commands appended meanwhile (also by a running command) run in the same call. A
  // call made while a drain is running (a command that pumps window messages) returns at once: the
  // running drain reaches what was queued, and no command runs twice.
  template <typename Run>
  void Drain(Run&& run) {
    if (draining_) return;
    DrainingScope scope(draining_);
    for (CCmdSysList* item = First(); item != nullptr; item = RemoveAndNext(item)) run(*item->command);
  }

  // Frees every queued command unrun (the world's end; never while a drain runs).
  void Clear();
  int Count() const;

 private:
  struct DrainingScope {
    explicit DrainingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~DrainingScope() { flag_ = false; }
    bool& flag_;
  };

  CCmdSysList* First() const;
  // Unlinks and frees the item; returns the item that is now first.
  CCmdSysList* RemoveAndNext(CCmdSysList* item);

  std::recursive_mutex& lock_;
  CLList list_;
  bool draining_ = false;  // the window thread's alone
};
