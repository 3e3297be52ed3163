#pragma once
// The hosts that answered this machine's host queries, as the join screen lists them. Entries are
// never freed while the list lives: an entry that expires (or the whole list, when a search ends) is
// marked not live and its node is reused by the next new host under a new id, so a row names an
// entry by id, never by address, and a stale row finds nothing rather than freed memory or another
// host. Guarded by its own lock: answers arrive on the session's service
// thread while the window thread reads the rows.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/peer_session.h"
#include "platform/result_codes.h"

struct HostListEntry {
  uint32_t id = 0;  // never given to two hosts
  HostAnswer answer;
  std::string line;  // "name (players/max) (Nms)", or "name (players) (Nms)" without a maximum
  uint32_t lastSeen = 0;
  bool live = false;
};

struct HostListRow {
  std::string line;
  uint32_t entryId = 0;
};

class HostList {
 public:
  // Takes an answer seen at `now` (ms): the entry of the same session instance is refreshed, or a
  // dead node is reused, or a new one added. Refused (0x80004005) while a join is under way.
  ResultCode OnHostFound(const HostAnswer& answer, uint32_t now);
  // Expires the live entries not seen for more than `timeoutMs` before `now` and returns the live
  // ones, newest node first.
  std::vector<HostListRow> Update(uint32_t now, uint32_t timeoutMs);
  // A live entry by id.
  std::optional<HostListEntry> Find(uint32_t id) const;
  // Marks every entry not live (a search ended).
  void Clear();
  void SetJoining(bool joining);
  bool joining() const;
  // Whether an entry was added, changed or expired since the last call.
  bool TakeChanged();

 private:
  mutable std::mutex lock_;
  std::deque<HostListEntry> entries_;
  bool joining_ = false;
  bool changed_ = false;
  uint32_t lastId_ = 0;
};

// The display line of an answer.
std::string HostListLine(const HostAnswer& answer);
