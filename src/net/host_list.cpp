/*
 * Keeps the hosts that have answered in a deque of reusable entries and hands the join screen
 * copies of them. An answer goes through `OnHostFound`, which matches it to a live entry by
 * session instance and rebuilds its display line; `Update` then expires old entries and returns
 * the remaining lines with their ids. Methods of the list take `lock_`, and `changed_` collects
 * what happened between two `TakeChanged` calls.
 */
#include "net/host_list.h"

#include <algorithm>
#include <cstdio>
#include <utility>

std::string HostListLine(const HostAnswer& answer) {
  const SessionAnswer& session = answer.session;
  char line[260];
  if (session.maxPlayers != 0) {
    std::snprintf(line, sizeof line, "%s (%d/%d) (%dms)", session.sessionName.c_str(),
                  static_cast<int>(session.currentPlayers), static_cast<int>(session.maxPlayers),
                  static_cast<int>(answer.latencyMs));
  } else {
    std::snprintf(line, sizeof line, "%s (%d) (%dms)", session.sessionName.c_str(),
                  static_cast<int>(session.currentPlayers), static_cast<int>(answer.latencyMs));
  }
  // `snprintf` cuts the line to the buffer, so it is terminated however long the session name is.
  return line;
}

ResultCode HostList::OnHostFound(const HostAnswer& answer, uint32_t now) {
  std::lock_guard lock(lock_);
  if (joining_) return kResultFail;
  auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const HostListEntry& e) {
    return e.live && e.answer.session.instance == answer.session.instance;
  });
  if (entry == entries_.end()) {
    changed_ = true;
    // No live entry has this instance, so the first dead node is taken over; the deque grows only
    // when every node is live.
    entry = std::find_if(entries_.begin(), entries_.end(), [](const HostListEntry& e) { return !e.live; });
    if (entry == entries_.end()) {
      // `emplace_front` invalidates deque iterators, so `entry` is fetched again.
      entries_.emplace_front();
      entry = entries_.begin();
    }
    entry->id = ++lastId_;
  }
  std::string line = HostListLine(answer);
  // The line includes the latency, so an answer going from 20 to 21 ms counts as a change as well.
  if (!entry->live || entry->line != line) changed_ = true;
  entry->answer = answer;
  entry->lastSeen = now;
  entry->line = std::move(line);
  entry->live = true;
  return kResultOk;
}

std::vector<HostListRow> HostList::Update(uint32_t now, uint32_t timeoutMs) {
  std::lock_guard lock(lock_);
  std::vector<HostListRow> rows;
  for (HostListEntry& entry : entries_) {
    if (!entry.live) continue;
    // The age, not "seen before now - timeout": that wraps while the machine's uptime is below the
    // time-out and expires every host.
    if (now - entry.lastSeen > timeoutMs) {
      entry.live = false;
      changed_ = true;
      continue;
    }
    rows.push_back({entry.line, entry.id});
  }
  return rows;
}

std::optional<HostListEntry> HostList::Find(uint32_t id) const {
  std::lock_guard lock(lock_);
  for (const HostListEntry& entry : entries_) {
    // An expired entry keeps its id until its node is reused, so the id alone would still match a
    // dead host.
    if (entry.id == id && entry.live) return entry;
  }
  return {};
}

void HostList::Clear() {
  std::lock_guard lock(lock_);
  for (HostListEntry& entry : entries_) {
    if (entry.live) changed_ = true;
    entry.live = false;
  }
}

void HostList::SetJoining(bool joining) {
  std::lock_guard lock(lock_);
  joining_ = joining;
}

bool HostList::joining() const {
  std::lock_guard lock(lock_);
  return joining_;
}

bool HostList::TakeChanged() {
  std::lock_guard lock(lock_);
  return std::exchange(changed_, false);
}
