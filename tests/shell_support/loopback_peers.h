#pragma once
// Peers of a network session in one process, on 127.0.0.1 and ports the system hands out: a session
// object with everything it reports recorded, and bounded waits for it.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/net_stage.h"
#include "net/session_peers.h"
#include "net/session_wiring.h"
#include "world/world.h"

// A UDP port the system picked a moment ago and let go again.
inline uint16_t FreeUdpPort() {
  const int probe = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class RecordingPeer {
 public:
  struct Message {
    uint32_t sender;
    std::vector<uint8_t> bytes;
  };

  // A peer named `name` that hosts on, or asks at, `port`. With a world, the session layer of that
  // world answers the transport as in the program, and only the notices are recorded.
  RecordingPeer(const std::string& name, uint16_t port, CWorld* world = nullptr) {
    stage.playerName = name;
    stage.sessionName = name + "'s game";
    stage.port = port;
    stage.applicationGuid = {'l', 'o', 'o', 'p', 'b', 'a', 'c', 'k', ' ', 'p', 'e', 'e', 'r', 's', 0, 1};
    stage.connectTimeoutMs = 3000;
    stage.enumRetryMs = 50;
    stage.postNotice = [this](uint32_t code, uint32_t second) { Record(notices, std::pair{code, second}); };
    stage.showLocalMessage = [this](std::string_view line) { Record(lines, std::string(line)); };
    stage.onReceive = [this](uint32_t sender, std::span<const uint8_t> bytes) {
      Record(received, Message{sender, {bytes.begin(), bytes.end()}});
    };
    // Every peer hears of every player; the host gives joiners slots 2, 3, ... in the order they come.
    stage.onPlayerCreated = [this](NetPlayerNode& node) {
      if (stage.isHost && (node.flags & kPlayerLocal) == 0) node.slot = ++lastSlot_;
      Record(created, node.playerId);
      return kResultOk;
    };
    stage.onPlayerDestroyed = [this](const NetPlayerNode& node, uint32_t reason) {
      Record(destroyed, std::pair{node.playerId, reason});
      return kResultOk;
    };
    if (world != nullptr) {
      ConnectSessionLayers(stage, *world,
                           [this](uint32_t code, uint32_t second) { Record(notices, std::pair{code, second}); });
    }
    stage.Create(0);
  }
  ~RecordingPeer() {
    stage.Close();
    if (PeersOf(stage) != nullptr) DetachSession(stage);
  }

  // Waits (at most `limit`) until `done` holds, tested under the lock of the recorded state each
  // time something is recorded and every few milliseconds (the session's counters change unrecorded).
  template <typename Done>
  bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(lock_);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
  }
  // Reads the recorded state under its lock.
  template <typename Read>
  auto Locked(Read read) {
    std::lock_guard lock(lock_);
    return read();
  }
  bool HasNotice(uint32_t code, uint32_t second = 0) {
    for (const auto& notice : notices) {
      if (notice == std::pair{code, second}) return true;
    }
    return false;
  }

  // Searches at 127.0.0.1:port and joins the first host that answers.
  ResultCode JoinAt(uint16_t hostPort) {
    stage.port = hostPort;
    stage.targetHostText = "127.0.0.1";
    stage.SetupSessionAddresses(1);
    std::vector<HostListRow> rows;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((rows = stage.UpdateHostList()).empty() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return rows.empty() ? kResultNoResponse : stage.JoinSession(rows.front().entryId);
  }

  CNetStage stage;
  // Recorded from the session's thread; read under the lock (WaitFor, Locked).
  std::vector<std::pair<uint32_t, uint32_t>> notices;
  std::vector<std::string> lines;
  std::vector<Message> received;
  std::vector<uint32_t> created;  // the players the session layer heard of
  std::vector<std::pair<uint32_t, uint32_t>> destroyed;

 private:
  template <typename List, typename Item>
  void Record(List& list, Item item) {
    std::lock_guard lock(lock_);
    list.push_back(std::move(item));
    changed_.notify_all();
  }

  std::mutex lock_;
  std::condition_variable changed_;
  int lastSlot_ = 1;
};
