#pragma once
// The chat log of one machine: the lines received and the session's notices, oldest first, at most
// "chatsavehistory:" + 1 of them. Appends come from the network, simulation and window threads; the
// log's own lock (a leaf) guards it.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct ChatLine {
  int senderSlot = 0;
  uint32_t recipients = 0;  // bit n = slot n
  uint32_t time = 0;        // the millisecond tick count when the line was made
  std::string text;
  uint32_t serial = 0;  // given by the log at the append, never to two lines of one log
};

class ChatLog {
 public:
  // Appends the line (under a new serial); beyond `historyCap` + 1 lines the oldest goes. Returns
  // the number of lines.
  size_t Append(ChatLine line, int historyCap);
  void Clear();
  // The lines, oldest first.
  std::vector<ChatLine> Lines() const;
  // The line of that serial while the log holds it: a list row names its line by serial, so a row
  // that outlives its line finds nothing.
  std::optional<ChatLine> Find(uint32_t serial) const;
  // Whether lines came since the last call.
  bool TakeChanged();

 private:
  mutable std::mutex lock_;
  std::vector<ChatLine> lines_;
  bool changed_ = false;
  uint32_t lastSerial_ = 0;
};
