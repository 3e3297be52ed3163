// Two session objects in one process over ENet on 127.0.0.1: the round trip of a tick report (the
// host sends each one straight back), and how many messages a joiner gets across to the host per
// second (sent from one thread, counted as the host's receive hook takes them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "net/wire_bytes.h"
#include "shell_support/loopback_peers.h"

namespace {

std::vector<uint8_t> TickReport(uint32_t slot, uint32_t tick) {
  WireWriter writer;
  writer.U32(0x20005);
  writer.U32(16);
  writer.U32(slot);
  writer.U32(tick);
  return writer.bytes();
}

// A host and one joiner; the hooks are set before the service threads start.
struct LoopbackPair {
  LoopbackPair() {
    host.stage.onReceive = [this](uint32_t sender, std::span<const uint8_t> bytes) {
      if (echo) host.stage.SendTo(sender, bytes, false);
      hostReceived.fetch_add(1, std::memory_order_release);
    };
    joiner.stage.onReceive = [this](uint32_t, std::span<const uint8_t>) {
      joinerReceived.fetch_add(1, std::memory_order_release);
    };
    ready = host.stage.HostSession() == kResultOk && joiner.JoinAt(port) == kResultOk;
  }
  static void WaitUntil(const std::atomic<uint64_t>& counter, uint64_t value) {
    while (counter.load(std::memory_order_acquire) < value) std::this_thread::yield();
  }

  uint16_t port = FreeUdpPort();
  RecordingPeer host{"Host", port};
  RecordingPeer joiner{"Joiner", port};
  std::atomic<bool> echo{false};
  std::atomic<uint64_t> hostReceived{0};
  std::atomic<uint64_t> joinerReceived{0};
  bool ready = false;
};

void TickReportRoundTrip(benchmark::State& state) {
  LoopbackPair pair;
  if (!pair.ready) return state.SkipWithError("the loopback session did not start");
  pair.echo = true;
  const uint32_t hostId = pair.host.stage.LocalPlayerId();
  uint32_t tick = 0;
  for (auto _ : state) {
    const uint64_t before = pair.joinerReceived.load(std::memory_order_acquire);
    pair.joiner.stage.SendTo(hostId, TickReport(2, ++tick), false);
    LoopbackPair::WaitUntil(pair.joinerReceived, before + 1);
  }
}
BENCHMARK(TickReportRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void MessagesToTheHost(benchmark::State& state) {
  LoopbackPair pair;
  if (!pair.ready) return state.SkipWithError("the loopback session did not start");
  const uint32_t hostId = pair.host.stage.LocalPlayerId();
  const int64_t batch = state.range(0);
  std::vector<uint8_t> message(64, 0);
  message[0] = 0x01;
  message[2] = 0x02;
  message[4] = 64;
  for (auto _ : state) {
    const uint64_t before = pair.hostReceived.load(std::memory_order_acquire);
    for (int64_t i = 0; i < batch; ++i) pair.joiner.stage.SendTo(hostId, message, false);
    LoopbackPair::WaitUntil(pair.hostReceived, before + static_cast<uint64_t>(batch));
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(MessagesToTheHost)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
