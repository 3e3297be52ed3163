#include "lockstep_harness.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "command_world.h"
#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "sim/clock_pacing.h"
#include "sim/game_clock.h"
#include "sim/session_start.h"
#include "support/sanitizer_tree.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/stored_layouts.h"
#include "world/unit.h"
#include "world/world_digest.h"

namespace {

constexpr uint32_t kPeerNetSlot = 1;
constexpr uint32_t kNetworkSession = 2;
constexpr uint32_t kHostSeedSalt = 0x9E3779B9;
// The release tree compares the two worlds after every tick. A sanitizer tree looks for memory and
// thread errors, which the comparisons cannot show, and there they cost more than the ticks they
// check (half a lockstep test's time under ThreadSanitizer): it compares the clocks, cells and units
// after every tenth tick only, and the whole digests a tenth as often as the release tree (a run's
// first ticks, each day's end and a run's end still).
constexpr bool kDigestEveryTick = !kSanitizerTree;
constexpr uint32_t kSanitizerSparseness = kSanitizerTree ? 10 : 1;
constexpr uint32_t kSanitizerTicksDigestedEach = 10;
constexpr uint32_t kSanitizerDigestEvery = 100;

// The tick a message leaves at: a game command's, the tick its post stamped the due tick from (a
// whole window before it; the sender's clock may have moved on while the post was under way); any
// other, now.
uint32_t SentTickOf(CWorld& sender, std::span<const uint8_t> message) {
  GameCommandRecord rec;
  if (message.size() >= sizeof rec) {
    std::memcpy(&rec, message.data(), sizeof rec);
    if (rec.messageType == kGameCommandMessageType) return rec.dueTick - sender.gameState.tickWindow;
  }
  return LoadCurrentTick(sender);
}

// A run of a unit record's bytes that every machine holds alike.
struct ByteRun {
  size_t offset;
  size_t size;
};

// The runs of a unit record that every machine holds alike: all but the fields the record's stored
// layout names as not shared (working orders, links by stored identity, slots, counters) and the
// schedule words, which hold slots in memory. Compared run by run: a byte-by-byte walk over a mask
// cost more than the ticks it checks, most of all in the sanitizer trees.
std::vector<ByteRun> SharedUnitRuns() {
  std::vector<bool> shared(sizeof(UnitRecord), true);
  for (const StoredField& field : stored_layout::kUnit.fields) {
    const bool schedule = field.offset == offsetof(UnitRecord, scheduleSlot) ||
                          field.offset == offsetof(UnitRecord, scheduleCountdownSlot);
    if (field.role == FieldRole::kShared && !schedule) continue;
    for (uint32_t at = field.offset; at < field.offset + field.size && at < shared.size(); ++at) shared[at] = false;
  }
  std::vector<ByteRun> runs;
  for (size_t at = 0; at < shared.size(); ++at) {
    if (!shared[at]) continue;
    if (!runs.empty() && runs.back().offset + runs.back().size == at)
      ++runs.back().size;
    else
      runs.push_back({at, 1});
  }
  return runs;
}

std::vector<const UnitRecord*> KeptUnits(CWorld& world) {
  std::vector<const UnitRecord*> kept;
  world.ForEachUnit([&](CUnitList& unit) {
    if ((unit.rec.flags & (unit_flags::kDead | unit_flags::kHeldBack)) == 0) kept.push_back(&unit.rec);
    return true;
  });
  return kept;
}

// What fighting changes every tick, compared cheaply: the units' shared bytes, in the digest's order.
bool SameUnits(CWorld& one, CWorld& two) {
  static const std::vector<ByteRun> runs = SharedUnitRuns();
  const std::vector<const UnitRecord*> mine = KeptUnits(one);
  const std::vector<const UnitRecord*> theirs = KeptUnits(two);
  if (mine.size() != theirs.size()) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    const auto* a = reinterpret_cast<const uint8_t*>(mine[i]);
    const auto* b = reinterpret_cast<const uint8_t*>(theirs[i]);
    for (const ByteRun& run : runs)
      if (std::memcmp(a + run.offset, b + run.offset, run.size) != 0) return false;
  }
  return true;
}

// What a tick of the clock changes most, compared cheaply: the clock's words and the map's cells.
bool SameClockAndCells(const CWorld& one, const CWorld& two) {
  const CGameState& a = one.gameState;
  const CGameState& b = two.gameState;
  if (a.currentTick != b.currentTick || a.currentDay != b.currentDay || a.ticksLeftInDay != b.ticksLeftInDay ||
      a.sweepRegister != b.sweepRegister || a.clockFlags != b.clockFlags || a.batchCounter != b.batchCounter)
    return false;
  const std::span<const HexCell> cells = one.map.Cells();
  const std::span<const HexCell> others = two.map.Cells();
  return cells.size() == others.size() && std::memcmp(cells.data(), others.data(), cells.size_bytes()) == 0;
}

}  // namespace

bool SameClockCellsAndUnits(CWorld& one, CWorld& two) { return SameClockAndCells(one, two) && SameUnits(one, two); }

void LockstepPair::Inbox::Arrive(CWorld& sender, int senderRegion, std::span<const uint8_t> message) {
  schedule.Send(senderRegion, SentTickOf(sender, message), {message.begin(), message.end()});
}

LockstepPair::LockstepPair(int regions, uint32_t startTick)
    : LockstepPair([regions, startTick](CWorld& world) { BuildCommandWorld(world, regions, startTick); },
                   kTestTickWindow, 1) {}

LockstepPair::LockstepPair(const std::function<void(CWorld& world)>& build, uint32_t tickWindow, uint32_t seed)
    : tickWindow_(tickWindow),
      host_(std::make_unique<CWorld>()),
      peer_(std::make_unique<CWorld>()),
      hostInbox_(seed ^ kHostSeedSalt, tickWindow),
      peerInbox_(seed, tickWindow) {
  SetUpMachine(*host_, hostPort_, true, build);
  SetUpMachine(*peer_, peerPort_, false, build);
  hostDone_.store(LoadCurrentTick(*host_));
  peerDone_.store(LoadCurrentTick(*peer_));
  const auto sendTo = [](Inbox& inbox, CWorld& sender, int senderRegion) {
    return [&inbox, &sender, senderRegion](uint32_t, std::span<const uint8_t> message) {
      inbox.Arrive(sender, senderRegion, message);
    };
  };
  hostPort_.onSend = sendTo(peerInbox_, *host_, kHostRegion);
  peerPort_.onSend = sendTo(hostInbox_, *peer_, kPeerRegion);
}

LockstepPair::~LockstepPair() {
  if (hostClock_.joinable() || peerClock_.joinable()) FinishClocks();
}

void LockstepPair::SetUpMachine(CWorld& world, GameShellPort& port, bool isHost,
                                const std::function<void(CWorld& world)>& build) {
  world.SetPort(&port);
  world.Net().multiplayer = true;
  world.Net().isHost = isHost;
  build(world);
  world.gameState.localSlot = isHost ? kHostRegion : kPeerRegion;
  world.localRegion = world.playerSlots[static_cast<size_t>(world.gameState.localSlot)];
  // Each machine sees the other's region held by a connected player.
  CRegion& remote = *world.PlayerRegion(isHost ? kPeerRegion : kHostRegion);
  remote.netSlot = kPeerNetSlot;
  world.netSlots[kPeerNetSlot].state = net_slot_state::kInUse;
  world.sessionSettings.tickWindow = tickWindow_;
  world.sessionSettings.sessionKind = kNetworkSession;
  ApplySessionSettingsToGameState(world);
}

void LockstepPair::Deliver(CWorld& world, Inbox& inbox, uint32_t tick) {
  for (const std::vector<uint8_t>& message : inbox.schedule.Arrived(tick)) ReceiveCommandMessage(world, message);
}

void LockstepPair::RunTick(CWorld& world, Inbox& inbox, uint32_t tick) {
  StoreCurrentTick(world, tick);
  Deliver(world, inbox, tick);
  DrainCommandQueue(world);
  if (tickWork) tickWork(world, tick);
}

std::string LockstepPair::RunTicksTo(uint32_t lastTick) {
  const uint32_t first = LoadCurrentTick(*host_) + 1;
  for (uint32_t tick = first; tick <= lastTick; ++tick) {
    RunTick(*host_, hostInbox_, tick);
    hostDone_.store(tick);
    RunTick(*peer_, peerInbox_, tick);
    peerDone_.store(tick);
    const bool due = kDigestEveryTick || tick - first < kSanitizerTicksDigestedEach ||
                     tick % kSanitizerDigestEvery == 0 || tick == lastTick;
    if (!due && tick % kSanitizerSparseness != 0) continue;
    if (std::string difference = TickDifference(tick, due); !difference.empty()) return difference;
  }
  return {};
}

std::string LockstepPair::TickDifference(uint32_t tick, bool due) {
  if (!due && SameClockCellsAndUnits(*host_, *peer_)) return {};
  const std::string difference = DigestDifference();
  if (!difference.empty()) return "tick " + std::to_string(tick) + ": " + difference;
  if (!due) return "tick " + std::to_string(tick) + ": the clock, cells or units, not in the digest";
  return {};
}

void LockstepPair::RunClockTick(CWorld& world, Inbox& inbox, GameClock& clock) {
  Deliver(world, inbox, LoadCurrentTick(world));
  if (clock.RunMinuteTick() != ClockExit::kDone) return;
  if (world.gameState.ticksLeftInDay == 0) {
    clock.FinishDay();
    clock.AfterDayBatch();
    clock.ResetDailyAccumulators();
  }
  if (tickWork) tickWork(world, LoadCurrentTick(world));
}

std::string LockstepPair::RunGameClocks(GameClock& hostClock, GameClock& peerClock, uint32_t ticks,
                                        uint32_t compareEvery) {
  for (uint32_t i = 0; i < ticks; ++i) {
    RunClockTick(*host_, hostInbox_, hostClock);
    RunClockTick(*peer_, peerInbox_, peerClock);
    const bool dayEnded = host_->gameState.ticksLeftInDay == kTicksPerDay;
    const bool due = dayEnded || (i + 1) % (compareEvery * kSanitizerSparseness) == 0 || i + 1 == ticks;
    if (!due && (i + 1) % kSanitizerSparseness != 0) continue;
    if (std::string difference = TickDifference(LoadCurrentTick(*host_), due); !difference.empty()) return difference;
  }
  return {};
}

void LockstepPair::StartClocks() {
  const uint32_t first = LoadCurrentTick(*host_) + 1;
  const uint32_t lead = DeliverySchedule::LatestDelayFor(tickWindow_);
  hostClock_ = std::thread([this, first, lead] {
    for (uint32_t tick = first; tick <= lastTick_.load(); ++tick) {
      while (peerDone_.load() + lead < tick) std::this_thread::yield();
      RunTick(*host_, hostInbox_, tick);
      hostDone_.store(tick);
      std::this_thread::yield();
    }
  });
  peerClock_ = std::thread([this, first] {
    for (uint32_t tick = first; tick <= lastTick_.load(); ++tick) {
      while (hostDone_.load() < tick) std::this_thread::yield();
      RunTick(*peer_, peerInbox_, tick);
      peerDone_.store(tick);
    }
  });
}

void LockstepPair::FinishClocks() {
  // No command posted before this point is due after the host's tick plus the window (a post
  // stamps it a window after the tick it reads); a confirmed pass may post an answer (a declaration
  // of war), due one window later still.
  lastTick_.store(LoadCurrentTick(*host_) + 2 * (host_->gameState.tickWindow + 1));
  hostClock_.join();
  peerClock_.join();
}

std::string LockstepPair::DigestDifference() {
  BuildWorldDigest(*host_, hostDigest_, DigestScope::kAcrossMachines);
  BuildWorldDigest(*peer_, peerDigest_, DigestScope::kAcrossMachines);
  return FirstDifference(hostDigest_, peerDigest_);
}
