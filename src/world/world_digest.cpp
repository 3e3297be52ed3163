#include "world/world_digest.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "world/game_part_walk.h"
#include "world/world.h"

namespace {

namespace layout = stored_layout;

// The bits of the map information that mark the game started on this machine (the host adds 0x4).
constexpr uint32_t kStartedHere = map_info_flags::kHostStarted | map_info_flags::kStarted;

class DigestSink final : public GamePartSink {
 public:
  DigestSink(WorldDigest& digest, DigestScope scope) : digest_(digest), scope_(scope) {}

  void BeginPart(int) override {}

  void Record(const RecordLayout& kind, const uint8_t* bytes, std::span<const SlotBytes> slots) override {
    if (!Holds(kind)) return;
    uint8_t* record = Append(kind, bytes, 1);
    for (const StoredField& field : kind.fields)
      if (field.role == FieldRole::kUnitLink) StoreWordAt(record, field.offset, IdOf(LoadWordAt(bytes, field.offset)));
    if (slots.empty()) return;
    digest_.entries.back().slotsFollow = true;
    // Each slot as its size and its bytes, added in one step.
    size_t total = 0;
    for (const SlotBytes& slot : slots) total += sizeof slot.size + slot.size;
    size_t at = digest_.bytes.size();
    digest_.bytes.resize(at + total);
    for (const SlotBytes& slot : slots) {
      std::memcpy(digest_.bytes.data() + at, &slot.size, sizeof slot.size);
      at += sizeof slot.size;
      if (slot.size != 0) std::memcpy(digest_.bytes.data() + at, slot.data, slot.size);
      at += slot.size;
    }
  }

  void Records(const RecordLayout& kind, const uint8_t* bytes, size_t count) override {
    if (Holds(kind)) Append(kind, bytes, count);
  }

  void UnitTargets(const UnitLinkTargets& targets) override { targets_ = &targets; }

 private:
  bool Holds(const RecordLayout& kind) const {
    return kind.scope == RecordScope::kShared ||
           (kind.scope == RecordScope::kInFlight && scope_ != DigestScope::kAcrossMachines);
  }

  // Cleared in the digest: what is each machine's own, the file layout, and the slots (their contents
  // follow the record); unit links are rewritten as unit ids.
  bool LeftOut(FieldRole role) const {
    if (role == FieldRole::kInFlight) return scope_ == DigestScope::kAcrossMachines;
    return role != FieldRole::kShared && role != FieldRole::kUnitLink;
  }

  // Appends records with the fields that are left out cleared; returns the first.
  uint8_t* Append(const RecordLayout& kind, const uint8_t* bytes, size_t count) {
    // Records of one kind come in runs: the kind's count and masks are looked up once per run.
    if (&kind != lastKind_) {
      lastKind_ = &kind;
      lastCount_ = &counts_[&kind];
      lastMasks_ = &MasksOf(kind);
    }
    uint64_t& seen = *lastCount_;
    digest_.entries.push_back({digest_.bytes.size(), &kind, seen, false});
    seen += count;
    const size_t start = digest_.bytes.size();
    digest_.bytes.insert(digest_.bytes.end(), bytes, bytes + kind.size * count);
    uint8_t* first = digest_.bytes.data() + start;
    const std::vector<StoredField>& masks = *lastMasks_;
    if (!masks.empty()) {
      for (size_t i = 0; i < count; ++i) {
        uint8_t* record = first + i * kind.size;
        for (const StoredField& field : masks) std::memset(record + field.offset, 0, field.size);
      }
    }
    return first;
  }

  const std::vector<StoredField>& MasksOf(const RecordLayout& kind) {
    auto [found, added] = masks_.try_emplace(&kind);
    if (added)
      for (const StoredField& field : kind.fields)
        if (LeftOut(field.role)) found->second.push_back(field);
    return found->second;
  }

  uint32_t IdOf(uint32_t identity) const {
    if (identity == 0 || targets_ == nullptr) return 0;
    const auto found = targets_->find(identity);
    return found != targets_->end() ? found->second.id : 0;
  }

  WorldDigest& digest_;
  DigestScope scope_;
  const UnitLinkTargets* targets_ = nullptr;
  std::unordered_map<const RecordLayout*, uint64_t> counts_;
  std::unordered_map<const RecordLayout*, std::vector<StoredField>> masks_;
  const RecordLayout* lastKind_ = nullptr;
  uint64_t* lastCount_ = nullptr;
  const std::vector<StoredField>* lastMasks_ = nullptr;
};

void DigestPlaceNames(CWorld& world, DigestSink& sink) {
  const CGameState& state = world.gameState;
  const std::vector<uint32_t>& offsets = world.placeNames.Offsets();
  const std::vector<char>& text = world.placeNames.Text();
  const size_t count = std::min<size_t>(state.placeNameCount, offsets.size());
  const size_t used = std::min<size_t>(state.placeNameTextUsed, text.size());
  sink.Records(layout::kPlaceNameOffset, reinterpret_cast<const uint8_t*>(offsets.data()), count);
  sink.Records(layout::kPlaceNameText, reinterpret_cast<const uint8_t*>(text.data()), used);
}

// The link slot bytes are shared by both copies, but an unconfirmed pass writes the ends it lays into
// them at once: the digest keeps of each slot byte only what the confirmed link flags hold.
void KeepConfirmedLinkSlots(uint8_t* cells, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* cell = cells + i * sizeof(HexCell);
    const uint8_t flags = cell[offsetof(HexCell, confirmedLinkFlags)];
    for (int slot = 0; slot < 2; ++slot) {
      const uint8_t nibble = static_cast<uint8_t>(flags >> (4 * slot));
      uint8_t keep = 0;
      if (nibble & hex_link_bits::kEndAPresent) keep |= 0x07;
      if (nibble & hex_link_bits::kEndBPresent) keep |= 0x38;
      if (keep != 0) keep |= hex_link_bits::kSecondKind | hex_link_bits::kInUse;
      cell[offsetof(HexCell, linkSlots) + slot] &= keep;
    }
  }
}

// Which units stand in each cell's chain, in chain order: only the occupancy bits are in the cells. Units
// that no file stores (dead ones, and those held back in this machine's working copy) are left out.
void DigestHexChains(CWorld& world, DigestSink& sink) {
  std::vector<uint32_t> links;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      if ((unit.rec.flags & (unit_flags::kDead | unit_flags::kHeldBack)) == 0)
        links.insert(links.end(), {cell, unit.rec.id});
      return true;
    });
  sink.Records(layout::kHexChainLink, reinterpret_cast<const uint8_t*>(links.data()), links.size() / 2);
}

void DigestMap(CWorld& world, WorldDigest& digest, DigestSink& sink) {
  sink.Records(layout::kMapHeader, reinterpret_cast<const uint8_t*>(&world.header), 1);
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kMapSnapshot));
  const uint32_t cells = world.map.CellCount();
  if (cells == 0) return;
  const size_t start = digest.bytes.size();
  sink.Records(layout::kHexCell, reinterpret_cast<const uint8_t*>(world.map.Cell(0)), cells);
  KeepConfirmedLinkSlots(digest.bytes.data() + start, cells);
  sink.Records(layout::kHexValue, reinterpret_cast<const uint8_t*>(world.map.ValueEntry(0)), cells);
  DigestHexChains(world, sink);
}

// The session's rules and the game it started; whether the game has started is each machine's own.
void DigestSessionBlock(CWorld& world, DigestSink& sink, DigestScope scope) {
  const SessionSettingsRecord& settings = world.sessionSettings;
  sink.Records(layout::kSessionSettings, reinterpret_cast<const uint8_t*>(&settings), 1);
  if (scope == DigestScope::kSavedGame) return;
  MapInfoBlock mapInfo = world.mapInfo;
  mapInfo.flags &= ~kStartedHere;
  sink.Records(layout::kMapInfo, reinterpret_cast<const uint8_t*>(&mapInfo), 1);
}

}  // namespace

WorldDigest BuildWorldDigest(CWorld& world, DigestScope scope) {
  WorldDigest digest;
  BuildWorldDigest(world, digest, scope);
  return digest;
}

void BuildWorldDigest(CWorld& world, WorldDigest& digest, DigestScope scope) {
  digest.bytes.clear();
  digest.entries.clear();
  const size_t cells = world.map.CellCount();
  digest.bytes.reserve(EstimatedWalkBytes(world) + cells * (sizeof(HexCell) + sizeof(uint32_t)) +
                       world.placeNames.Text().size() + sizeof(CGameState) + sizeof(MapxHeader));
  // The simulation lock keeps a running game still while it is read.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  DigestSink sink(digest, scope);
  // A load pauses the game, the speed being each player's own choice: a saved game's digest reads
  // the speed as the load leaves it, so that a save made while the clock runs (an automatic save)
  // matches its reload.
  CGameState state = world.gameState;
  if (scope == DigestScope::kSavedGame) {
    state.gameSpeed = 0;
    state.clockFlags &= ~clock_flags::kTopSpeedSinglePlayer;
  }
  sink.Records(layout::kGameState, reinterpret_cast<const uint8_t*>(&state), 1);
  DigestSessionBlock(world, sink, scope);
  WalkGamePart(world, sink);
  DigestPlaceNames(world, sink);
  DigestMap(world, digest, sink);
}

uint64_t DigestHash(std::span<const uint8_t> bytes) {
  // Four lanes over interleaved words, so that the multiplications of one step do not wait for each
  // other; then the lanes and the tail are folded together.
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  constexpr size_t kLanes = 4;
  uint64_t lanes[kLanes] = {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull, 0x100000001B3ull, bytes.size()};
  size_t at = 0;
  for (; at + kLanes * 8 <= bytes.size(); at += kLanes * 8) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + at + lane * 8, sizeof word);
      lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  uint64_t hash = 0;
  for (uint64_t lane : lanes) hash = (hash ^ lane) * kMultiplier;
  for (; at < bytes.size(); ++at) hash = (hash ^ bytes[at]) * kMultiplier;
  hash ^= hash >> 32;
  return hash * kMultiplier ^ (hash >> 29);
}

uint64_t WorldDigest::Hash() const { return DigestHash(bytes); }

// The offset of the first byte at which the two differ (`common` when none does): blocks compared whole
// first, the differing one byte by byte.
size_t FirstDifferingByte(const uint8_t* mine, const uint8_t* theirs, size_t common) {
  constexpr size_t kBlock = 4096;
  size_t at = 0;
  while (at < common && std::memcmp(mine + at, theirs + at, std::min(kBlock, common - at)) == 0) at += kBlock;
  if (at >= common) return common;
  return static_cast<size_t>(std::mismatch(mine + at, mine + std::min(at + kBlock, common), theirs + at).first - mine);
}

std::string FirstDifference(const WorldDigest& mine, const WorldDigest& theirs) {
  const size_t common = std::min(mine.bytes.size(), theirs.bytes.size());
  const uint64_t at = FirstDifferingByte(mine.bytes.data(), theirs.bytes.data(), common);
  if (at == common && mine.bytes.size() == theirs.bytes.size()) return {};
  const auto after = std::upper_bound(mine.entries.begin(), mine.entries.end(), at,
                                      [](uint64_t offset, const DigestEntry& entry) { return offset < entry.start; });
  if (after == mine.entries.begin()) return "the digests differ at byte " + std::to_string(at);
  const DigestEntry& entry = *std::prev(after);
  const RecordLayout& kind = *entry.layout;
  const uint64_t into = at - entry.start;
  if (entry.slotsFollow && into >= kind.size)
    return std::string(kind.kind) + " " + std::to_string(entry.firstRecord) + ": texts and blocks";
  const uint64_t record = entry.firstRecord + into / kind.size;
  const auto offset = static_cast<uint32_t>(into % kind.size);
  const std::string field = kind.FieldAt(offset);
  return std::string(kind.kind) + " " + std::to_string(record) + ": " + (field.empty() ? "" : field + " ") + "(byte " +
         std::to_string(offset) + ")";
}
