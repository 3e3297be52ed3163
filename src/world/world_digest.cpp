#include "world/world_digest.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/byte_runs.h"
#include "world/digest_hasher.h"
#include "world/game_part_walk.h"
#include "world/world.h"

namespace {

namespace layout = stored_layout;

// The bits of the map information that mark the game started on this machine (the host adds 0x4).
constexpr uint32_t kStartedHere = map_info_flags::kHostStarted | map_info_flags::kStarted;

// A hash takes the digest's bytes in pieces of about this size, each hashed while still in the cache.
constexpr size_t kPieceBytes = 64 << 10;

// The link slot bytes are shared by both copies, but an unconfirmed pass writes the ends it lays into
// them at once: the digest keeps of each slot byte only what the confirmed link flags hold.
void KeepConfirmedLinkSlots(uint8_t* cells, size_t count) {
  for (size_t i = 0; i < count; ++i) {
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

// The digest's bytes, laid out whole (with an entry per run, to name a difference), or handed on
// piece by piece to a hasher or entry by entry to a visitor: then records are copied only as far as
// fields must be cleared or rewritten, a piece at a time, and runs with nothing to change are handed
// on where they lie.
class DigestSink final : public GamePartSink {
 public:
  DigestSink(WorldDigest& digest, DigestScope scope) : bytes_(digest.bytes), entries_(&digest.entries), scope_(scope) {}
  DigestSink(std::vector<uint8_t>& piece, DigestHasher& hasher, DigestScope scope)
      : bytes_(piece), hasher_(&hasher), scope_(scope) {}
  DigestSink(std::vector<uint8_t>& piece, const DigestEntryVisit& visit, DigestScope scope)
      : bytes_(piece), visit_(&visit), scope_(scope) {}

  void BeginPart(int) override {}

  void Record(const RecordLayout& kind, const uint8_t* bytes, std::span<const SlotBytes> slots) override {
    if (!Holds(kind)) return;
    uint8_t* record = Append(kind, bytes, 1);
    for (const StoredField& field : kind.fields)
      if (field.role == FieldRole::kUnitLink) StoreWordAt(record, field.offset, IdOf(LoadWordAt(bytes, field.offset)));
    if (!slots.empty()) {
      if (entries_ != nullptr) entries_->back().slotsFollow = true;
      current_.slotsFollow = true;
      // Each slot as its size and its bytes, added in one step.
      size_t total = 0;
      for (const SlotBytes& slot : slots) total += sizeof slot.size + slot.size;
      size_t at = bytes_.size();
      bytes_.resize(at + total);
      for (const SlotBytes& slot : slots) {
        std::memcpy(bytes_.data() + at, &slot.size, sizeof slot.size);
        at += sizeof slot.size;
        if (slot.size != 0) std::memcpy(bytes_.data() + at, slot.data, slot.size);
        at += slot.size;
      }
    }
    HashFullPiece();
  }

  void Records(const RecordLayout& kind, const uint8_t* bytes, size_t count) override {
    if (!Holds(kind)) return;
    if (entries_ != nullptr) {
      Append(kind, bytes, count);
      return;
    }
    if (MasksOf(kind).empty() && &kind != &layout::kHexCell) {
      HandOnWhereTheyLie(kind, bytes, count);
      return;
    }
    const size_t perPiece = std::max<size_t>(1, kPieceBytes / std::max<size_t>(kind.size, 1));
    for (size_t first = 0; first < count; first += perPiece) {
      Append(kind, bytes + first * kind.size, std::min(perPiece, count - first));
      HashFullPiece();
    }
  }

  void UnitTargets(const UnitLinkTargets& targets) override { targets_ = &targets; }

  // Only these runs of records are still to come: a hash knows its total from here on.
  void OnlyTheseFollow(std::initializer_list<std::pair<const RecordLayout*, size_t>> runs) {
    if (hasher_ == nullptr) return;
    uint64_t more = bytes_.size();
    for (const auto& [kind, count] : runs)
      if (Holds(*kind)) more += kind->size * count;
    hasher_->KnowTotal(hasher_->Added() + more);
  }

  // Hands on what is left.
  void Finish() {
    HashPiece();
    VisitEntry();
  }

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

  const std::vector<StoredField>& MasksOf(const RecordLayout& kind) {
    auto [found, added] = masks_.try_emplace(&kind);
    if (added)
      for (const StoredField& field : kind.fields)
        if (LeftOut(field.role)) found->second.push_back(field);
    return found->second;
  }

  void HashPiece() {
    if (hasher_ == nullptr || bytes_.empty()) return;
    hasher_->Add(bytes_);
    bytes_.clear();
  }

  void HashFullPiece() {
    if (bytes_.size() >= kPieceBytes) HashPiece();
  }

  // The entry made so far goes to the visitor.
  void VisitEntry() {
    if (visit_ == nullptr || current_.layout == nullptr) return;
    (*visit_)(current_, bytes_);
    handedOn_ += bytes_.size();
    bytes_.clear();
    current_ = {};
  }

  // Records with nothing to clear or rewrite: hashed or visited without a copy.
  void HandOnWhereTheyLie(const RecordLayout& kind, const uint8_t* bytes, size_t count) {
    const std::span<const uint8_t> run(bytes, kind.size * count);
    HashPiece();
    if (hasher_ != nullptr) hasher_->Add(run);
    VisitEntry();
    uint64_t& seen = counts_[&kind];
    if (visit_ != nullptr) (*visit_)({handedOn_, &kind, seen, false}, run);
    handedOn_ += run.size();
    seen += count;
  }

  // Appends records with the fields that are left out cleared (and the cells' link slots kept to what
  // is confirmed); returns the first.
  uint8_t* Append(const RecordLayout& kind, const uint8_t* bytes, size_t count) {
    // Records of one kind come in runs: the kind's count and masks are looked up once per run.
    if (&kind != lastKind_) {
      lastKind_ = &kind;
      lastCount_ = &counts_[&kind];
      lastMasks_ = &MasksOf(kind);
    }
    uint64_t& seen = *lastCount_;
    if (entries_ != nullptr) entries_->push_back({bytes_.size(), &kind, seen, false});
    if (visit_ != nullptr) {
      VisitEntry();
      current_ = {handedOn_, &kind, seen, false};
    }
    seen += count;
    const size_t start = bytes_.size();
    bytes_.insert(bytes_.end(), bytes, bytes + kind.size * count);
    uint8_t* first = bytes_.data() + start;
    const std::vector<StoredField>& masks = *lastMasks_;
    if (!masks.empty()) {
      for (size_t i = 0; i < count; ++i) {
        uint8_t* record = first + i * kind.size;
        for (const StoredField& field : masks) std::memset(record + field.offset, 0, field.size);
      }
    }
    if (&kind == &layout::kHexCell) KeepConfirmedLinkSlots(first, count);
    return first;
  }

  uint32_t IdOf(uint32_t identity) const {
    if (identity == 0 || targets_ == nullptr) return 0;
    const auto found = targets_->find(identity);
    return found != targets_->end() ? found->second.id : 0;
  }

  std::vector<uint8_t>& bytes_;
  std::vector<DigestEntry>* entries_ = nullptr;
  DigestHasher* hasher_ = nullptr;
  const DigestEntryVisit* visit_ = nullptr;
  DigestEntry current_{};  // the entry being made for the visitor (no layout: none)
  uint64_t handedOn_ = 0;  // the bytes visited so far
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

// Which units stand in each cell's chain, in chain order, as (cell, unit id) pairs: only the
// occupancy bits are in the cells. Units that no file stores (dead ones, and those held back in this
// machine's working copy) are left out.
std::vector<uint32_t> HexChainLinks(CWorld& world) {
  std::vector<uint32_t> links;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      if ((unit.rec.flags & (unit_flags::kDead | unit_flags::kHeldBack)) == 0)
        links.insert(links.end(), {cell, unit.rec.id});
      return true;
    });
  return links;
}

// The map comes last, its size known before its cells: a hash runs all its lanes over it.
void DigestMap(CWorld& world, DigestSink& sink) {
  sink.Records(layout::kMapHeader, reinterpret_cast<const uint8_t*>(&world.header), 1);
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kMapSnapshot));
  const uint32_t cells = world.map.CellCount();
  if (cells == 0) return;
  const std::vector<uint32_t> links = HexChainLinks(world);
  const size_t linkCount = links.size() / 2;
  sink.OnlyTheseFollow({{&layout::kHexCell, cells}, {&layout::kHexValue, cells}, {&layout::kHexChainLink, linkCount}});
  sink.Records(layout::kHexCell, reinterpret_cast<const uint8_t*>(world.map.Cell(0)), cells);
  sink.Records(layout::kHexValue, reinterpret_cast<const uint8_t*>(world.map.ValueEntry(0)), cells);
  sink.Records(layout::kHexChainLink, reinterpret_cast<const uint8_t*>(links.data()), linkCount);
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

// The window thread changes the speed's words (the clock flags, the level to resume at, the speed)
// atomically while a digest is read on the clock's thread: they are loaded as words, the rest copied.
CGameState CopyGameState(const CGameState& live) {
  static_assert(std::is_trivially_copyable_v<CGameState>);
  constexpr size_t kSpeedWordsBegin = offsetof(CGameState, clockFlags);
  constexpr size_t kSpeedWordsEnd = offsetof(CGameState, gameSpeed) + sizeof(live.gameSpeed);
  CGameState state;
  const auto* from = reinterpret_cast<const uint8_t*>(&live);
  auto* to = reinterpret_cast<uint8_t*>(&state);
  std::memcpy(to, from, kSpeedWordsBegin);
  std::memcpy(to + kSpeedWordsEnd, from + kSpeedWordsEnd, sizeof(CGameState) - kSpeedWordsEnd);
  std::memcpy(state.reserved1293, live.reserved1293, sizeof(state.reserved1293));
  state.clockFlags = LoadClockFlags(live.clockFlags);
  state.resumeLevel = LoadClockWord(live.resumeLevel);
  state.gameSpeed = LoadClockWord(live.gameSpeed);
  return state;
}

// Hands the walk's records to the digest and to a second sink.
class TeeSink final : public GamePartSink {
 public:
  TeeSink(GamePartSink& first, GamePartSink& second) : first_(first), second_(second) {}

  void BeginPart(int part) override {
    first_.BeginPart(part);
    second_.BeginPart(part);
  }
  void Record(const RecordLayout& kind, const uint8_t* bytes, std::span<const SlotBytes> slots) override {
    first_.Record(kind, bytes, slots);
    second_.Record(kind, bytes, slots);
  }
  void Records(const RecordLayout& kind, const uint8_t* bytes, size_t count) override {
    first_.Records(kind, bytes, count);
    second_.Records(kind, bytes, count);
  }
  void UnitTargets(const UnitLinkTargets& targets) override {
    first_.UnitTargets(targets);
    second_.UnitTargets(targets);
  }

 private:
  GamePartSink& first_;
  GamePartSink& second_;
};

// Everything in the digest's order; the game part's walk goes to `alsoWalked` too when there is one.
// The simulation lock keeps a running game still while it is read.
void DigestWorld(CWorld& world, DigestSink& sink, DigestScope scope, GamePartSink* alsoWalked = nullptr) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  // A load pauses the game, the speed being each player's own choice: a saved game's digest reads
  // the speed as the load leaves it, so that a save made while the clock runs (an automatic save)
  // matches its reload.
  CGameState state = CopyGameState(world.gameState);
  if (scope == DigestScope::kSavedGame) {
    state.gameSpeed = 0;
    state.clockFlags &= ~clock_flags::kTopSpeedSinglePlayer;
  }
  sink.Records(layout::kGameState, reinterpret_cast<const uint8_t*>(&state), 1);
  DigestSessionBlock(world, sink, scope);
  if (alsoWalked != nullptr) {
    TeeSink both(sink, *alsoWalked);
    WalkGamePart(world, both);
  } else {
    WalkGamePart(world, sink);
  }
  DigestPlaceNames(world, sink);
  DigestMap(world, sink);
}

// About the bytes of the digest.
size_t EstimatedDigestBytes(CWorld& world) {
  return EstimatedWalkBytes(world) + world.map.CellCount() * (sizeof(HexCell) + sizeof(uint32_t)) +
         world.placeNames.Text().size() + sizeof(CGameState) + sizeof(MapxHeader);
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
  digest.bytes.reserve(EstimatedDigestBytes(world));
  DigestSink sink(digest, scope);
  DigestWorld(world, sink, scope);
}

uint64_t WorldDigestHash(CWorld& world, DigestScope scope, GamePartSink* alsoWalked) {
  std::vector<uint8_t> piece;
  piece.reserve(2 * kPieceBytes);
  DigestHasher hasher;
  hasher.Reserve(EstimatedDigestBytes(world));
  DigestSink sink(piece, hasher, scope);
  DigestWorld(world, sink, scope, alsoWalked);
  sink.Finish();
  return hasher.Finish();
}

void ForEachDigestEntry(CWorld& world, DigestScope scope, const DigestEntryVisit& visit) {
  std::vector<uint8_t> piece;
  piece.reserve(2 * kPieceBytes);
  DigestSink sink(piece, visit, scope);
  DigestWorld(world, sink, scope);
  sink.Finish();
}

uint64_t WorldDigest::Hash() const { return DigestHash(bytes); }

std::string FirstDifference(const WorldDigest& mine, const WorldDigest& theirs) {
  const size_t common = std::min(mine.bytes.size(), theirs.bytes.size());
  const uint64_t at = platform::FirstDifferingByte(mine.bytes.data(), theirs.bytes.data(), common);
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
