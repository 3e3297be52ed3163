/*
 * Wires several network stages together in one process and plays the transport between them.
 * Player arrivals and departures are direct calls into each stage, while messages go through Send
 * into one locked queue and reach a receiver only when Pump runs. The joined flag decides who may
 * send, who is queued for and who is told of others. Host comes before Join, and a Pump is needed
 * after either before the machines' tables agree.
 */
#include "loopback_session.h"

#include "net/game_messages.h"
#include "net/lobby_slots.h"
#include "net/session_messages.h"

LoopbackSession::LoopbackSession(int machines, void (*build)(CWorld&)) {
  for (int i = 0; i < machines; ++i) {
    // Each machine has its own heap allocation, so the references the callbacks capture stay valid
    // while the vector grows.
    auto machine = std::make_unique<Machine>();
    Machine& m = *machine;
    if (build != nullptr) build(*m.world);
    m.world->SetPort(&m.port);
    m.peers = &AttachSession(m.stage, *m.world);
    m.peers->notify = [&m](uint32_t code, uint32_t param) { m.notices.emplace_back(code, param); };
    // Ids start at 0x100 (machine 2 gets 0x102), which keeps them clear of 0, the target that
    // means everyone.
    m.playerId = 0x100 + static_cast<uint32_t>(i);
    m.stage.playerName = "Player " + std::to_string(i);
    m.stage.connectedSession = [this, i](uint32_t target, std::span<const uint8_t> bytes) { Send(i, target, bytes); };
    // The world's commands travel through the machine's network object.
    m.port.onSend = [&m](uint32_t target, std::span<const uint8_t> message) {
      SendCommandMessage(m.stage, message, target);
    };
    machines_.push_back(std::move(machine));
  }
}

LoopbackSession::~LoopbackSession() {
  for (auto& m : machines_) {
    // The callback uses this session's lock and queue, which are destroyed before the machines
    // are, so it must be gone first.
    m->stage.connectedSession = nullptr;
    DetachSession(m->stage);
    m->world->SetPort(nullptr);
  }
}

void LoopbackSession::Host() {
  Machine& host = *machines_[0];
  host.stage.multiplayer = true;
  host.stage.isHost = true;
  host.stage.connected = true;
  // Set before the player is created, since Send discards whatever an unjoined machine sends.
  host.joined = true;
  ResetSlotsForHosting(host.stage);
  OnPlayerCreated(host.stage, host.playerId, kPlayerLocal | kPlayerHost, host.stage.playerName);
}

bool LoopbackSession::Join(int i) {
  Machine& newcomer = *machines_[static_cast<size_t>(i)];
  Machine& host = *machines_[0];
  newcomer.stage.multiplayer = true;
  newcomer.stage.isHost = false;
  newcomer.stage.connected = true;
  ResetSlots(newcomer.stage, 0);
  // The newcomer learns of the players already there, then of itself; they learn of it, the host
  // first (it gives the slot).
  for (auto& other : machines_)
    if (other->joined)
      OnPlayerCreated(newcomer.stage, other->playerId, other.get() == &host ? kPlayerHost : 0,
                      other->stage.playerName);
  OnPlayerCreated(newcomer.stage, newcomer.playerId, kPlayerLocal, newcomer.stage.playerName);
  // Set after the loop above, so the newcomer is not listed twice, and before the host is called,
  // so that what the host sends in response is queued for it too.
  newcomer.joined = true;
  if (!OnPlayerCreated(host.stage, newcomer.playerId, 0, newcomer.stage.playerName)) {
    // Packets already queued for the refused machine stay there; Pump discards them.
    newcomer.joined = false;
    return false;
  }
  for (auto& other : machines_)
    if (other->joined && other.get() != &host && other.get() != &newcomer)
      OnPlayerCreated(other->stage, newcomer.playerId, 0, newcomer.stage.playerName);
  return true;
}

void LoopbackSession::Drop(int i) {
  Machine& gone = *machines_[static_cast<size_t>(i)];
  gone.joined = false;
  gone.stage.connected = false;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // Packets are removed in both directions; the receiver is a machine index, the sender a player
    // id. Otherwise a machine that rejoined before the next Pump could receive old messages.
    std::erase_if(inFlight_, [&](const Packet& p) { return p.to == i || p.from == gone.playerId; });
  }
  // The lock is released by now: a stage may send while handling the departure, and Send takes the
  // same non-recursive mutex.
  for (auto& other : machines_)
    if (other->joined) OnPlayerDestroyed(other->stage, gone.playerId, 1);
}

void LoopbackSession::Send(int from, uint32_t target, std::span<const uint8_t> bytes) {
  const std::lock_guard<std::mutex> hold(lock_);
  const Machine& sender = *machines_[static_cast<size_t>(from)];
  if (!sender.joined) return;
  for (size_t to = 0; to < machines_.size(); ++to) {
    const Machine& receiver = *machines_[to];
    if (static_cast<int>(to) == from || !receiver.joined) continue;
    // With three machines joined, target 0 from machine 0 queues two packets, one each for 1 and
    // 2. An id that matches no other joined machine queues nothing.
    if (target == 0 || target == receiver.playerId)
      inFlight_.push_back({sender.playerId, static_cast<int>(to), std::vector<uint8_t>(bytes.begin(), bytes.end())});
  }
}

size_t LoopbackSession::Pump() {
  size_t delivered = 0;
  for (;;) {
    Packet packet;
    {
      // Held just long enough to take one packet, because the receiver's handler may send. Such
      // replies join the back of the queue and are delivered in this same call.
      const std::lock_guard<std::mutex> hold(lock_);
      if (inFlight_.empty()) return delivered;
      packet = std::move(inFlight_.front());
      inFlight_.pop_front();
    }
    Machine& receiver = *machines_[static_cast<size_t>(packet.to)];
    if (receiver.joined) ReceiveNetMessage(receiver.stage, packet.from, packet.bytes);
    // Counts packets taken off the queue, including those whose receiver is not joined.
    ++delivered;
  }
}

size_t LoopbackSession::InFlight() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return inFlight_.size();
}
