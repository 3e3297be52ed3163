#pragma once
// The saved game a network session resumes, as bytes every machine of the session begins from: the
// host's file, read once when the host picks the game and sent to every joiner. A machine's own copy
// of a multiplayer save may differ from the host's in the commands that were still on their way when
// it was written (a peer's command posted just before the save is in the peer's file and not yet in
// the host's), so a game resumed from each machine's own file splits the players.
//
// Threads: the window thread keeps the host's bytes and loads; the network thread keeps the bytes a
// joiner receives. Each call takes the keeper's own lock (a leaf).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class SessionSavedGame {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  // Keeps the bytes of the saved game `name`, instead of any kept before.
  void Keep(std::string_view name, std::vector<uint8_t> bytes);
  // The bytes kept for `name`; nothing when none are kept under that name.
  Bytes Find(std::string_view name) const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::string name_;
  Bytes bytes_;
};
