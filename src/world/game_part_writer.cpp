#include "world/game_part_writer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/files.h"
#include "world/game_part_walk.h"
#include "world/world.h"

namespace {

namespace layout = stored_layout;

constexpr uint32_t kStringBlockRound = 256;

// Lays the walked records out as the file stores them: slots become string-block offsets, unit
// links and identities become places in the stored unit list.
class FileLayoutSink final : public GamePartSink {
 public:
  std::vector<uint8_t> parts[2];
  std::vector<uint8_t> strings = std::vector<uint8_t>(1, 0);  // the block starts with one NUL

  uint32_t Count(const RecordLayout& kind) const {
    const auto found = counts_.find(&kind);
    return found != counts_.end() ? found->second : 0;
  }

  // The count of a kind's records; the walk hands over runs of one kind (22,000 unit type slots), so
  // the last kind's count is kept at hand.
  uint32_t& CountOf(const RecordLayout& kind) {
    if (&kind != lastKind_) {
      lastKind_ = &kind;
      lastCount_ = &counts_[&kind];
    }
    return *lastCount_;
  }

  void BeginPart(int part) override { current_ = &parts[part - 1]; }

  void Record(const RecordLayout& kind, const uint8_t* bytes, std::span<const SlotBytes> slots) override {
    const size_t at = current_->size();
    current_->insert(current_->end(), bytes, bytes + kind.size);
    uint8_t* record = current_->data() + at;
    size_t slot = 0;
    for (const StoredField& field : kind.fields) {
      if (RecordLayout::IsSlot(field)) {
        const SlotBytes contents = slot < slots.size() ? slots[slot] : SlotBytes{};
        ++slot;
        StoreWordAt(record, field.offset, contents.size != 0 ? AddToStrings(contents, field.role) : 0);
      } else if (field.role == FieldRole::kUnitLink || field.role == FieldRole::kUnitIdentity) {
        StoreWordAt(record, field.offset, OrdinalOf(LoadWordAt(record, field.offset)));
      }
    }
    ++CountOf(kind);
  }

  void Records(const RecordLayout& kind, const uint8_t* bytes, size_t count) override {
    current_->insert(current_->end(), bytes, bytes + kind.size * count);
    CountOf(kind) += static_cast<uint32_t>(count);
  }

  void UnitTargets(const UnitLinkTargets& targets) override { targets_ = &targets; }

 private:
  uint32_t AddToStrings(const SlotBytes& contents, FieldRole role) {
    const auto offset = static_cast<uint32_t>(strings.size());
    const auto* data = static_cast<const uint8_t*>(contents.data);
    strings.insert(strings.end(), data, data + contents.size);
    if (role == FieldRole::kText) strings.push_back(0);
    return offset;
  }

  uint32_t OrdinalOf(uint32_t identity) const {
    if (identity == 0 || targets_ == nullptr) return 0;
    const auto found = targets_->find(identity);
    return found != targets_->end() ? found->second.ordinal : 0;
  }

  std::vector<uint8_t>* current_ = &parts[0];
  const UnitLinkTargets* targets_ = nullptr;
  std::unordered_map<const RecordLayout*, uint32_t> counts_;  // references stay valid as it grows
  const RecordLayout* lastKind_ = nullptr;
  uint32_t* lastCount_ = nullptr;
};

// A count is stored only where it changed. The game-data tables' counts (unit types, technologies,
// terrains...) never change while a game runs, and the screens read them on the window thread
// without a lock: the periodic save on the simulation thread must not write them again.
void StoreIfChanged(uint32_t& field, uint32_t value) {
  if (field != value) field = value;
}

void RecordCounts(CGameState& state, const FileLayoutSink& sink) {
  StoreIfChanged(state.unitCount, sink.Count(layout::kUnit));
  StoreIfChanged(state.loanCount, sink.Count(layout::kLoan));
  StoreIfChanged(state.queuedCommandCount, sink.Count(layout::kCommand));
  StoreIfChanged(state.leaderCount, sink.Count(layout::kLeader));
  StoreIfChanged(state.unitTypeCount, sink.Count(layout::kUnitType));
  StoreIfChanged(state.techCount, sink.Count(layout::kTech));
  StoreIfChanged(state.terrainTypeCount, sink.Count(layout::kTerrain));
  StoreIfChanged(state.eventDefinitionCount, sink.Count(layout::kEvent));
  StoreIfChanged(state.hotspotCount, sink.Count(layout::kHotspot));
  StoreIfChanged(state.word148, 0);
  StoreIfChanged(state.textRecordCount, sink.Count(layout::kTextRecord));
  StoreIfChanged(state.scheduledActionCount, sink.Count(layout::kScheduledAction));
  StoreIfChanged(state.theatreCount, sink.Count(layout::kTheatre));
  StoreIfChanged(state.theatreAreaCount, sink.Count(layout::kTheatreArea));
}

// Parts 3 and 4: the place-name offset table and the text in use.
void PlaceNameParts(CWorld& world, std::vector<uint8_t>& table, std::vector<uint8_t>& text) {
  table.assign(kPlaceNameTableBytes, 0);
  const std::vector<uint32_t>& offsets = world.placeNames.Offsets();
  std::memcpy(table.data(), offsets.data(), std::min<size_t>(offsets.size() * sizeof(uint32_t), table.size()));
  const std::vector<char>& block = world.placeNames.Text();
  CGameState& state = world.gameState;
  // Names are added on the simulation thread and the window thread reads them: as with the counts,
  // the save writes these only where a damaged state needs them mended.
  StoreIfChanged(state.placeNameTextUsed,
                 std::min<uint32_t>(state.placeNameTextUsed, static_cast<uint32_t>(block.size())));
  StoreIfChanged(state.placeNameTextSize, std::max<uint32_t>(state.placeNameTextSize, state.placeNameTextUsed));
  text.assign(block.begin(), block.begin() + state.placeNameTextUsed);
}

}  // namespace

ResultCode CaptureGamePart(CWorld& world, GamePartImage& image, const GamePartWalk& walk) {
  // The game-state block is stamped before the walk: a digest taken along the walk reads it as a
  // digest taken after the save would (the counts and sizes that follow from the walk are the file's
  // layout, which no digest reads).
  CGameState& state = world.gameState;
  PlaceNameParts(world, image.parts[2], image.parts[3]);
  state.part1Offset = kGamePartHeaderBlock;
  state.fileFlags &= ~game_file_flags::kExtraBlobPresent;
  state.fileFlags = (state.fileFlags & ~game_file_flags::kWrittenInMultiplayer) |
                    (world.Net().multiplayer ? game_file_flags::kWrittenInMultiplayer : 0);
  state.cellCountOrBlobSize = world.map.CellCount();
  state.lastWritten = LocalDateTimeNow();
  state.version = kGameStateVersion;
  state.headerSize = kGameStateSize;
  state.word44 = 0;

  FileLayoutSink sink;
  const size_t estimate = EstimatedWalkBytes(world);
  sink.parts[0].reserve(sizeof(WorldEconomyTable) + (static_cast<size_t>(world.HighestSlot()) + 1) * kRegionImageSize);
  sink.parts[1].reserve(estimate);
  if (walk)
    walk(sink);
  else
    WalkGamePart(world, sink);
  RecordCounts(state, sink);

  const uint32_t stringsUsed = static_cast<uint32_t>(sink.strings.size());
  sink.strings.resize((stringsUsed + kStringBlockRound) / kStringBlockRound * kStringBlockRound, 0);
  image.parts[0] = std::move(sink.parts[0]);
  image.parts[1] = std::move(sink.parts[1]);
  image.parts[4] = std::move(sink.strings);
  state.stringBlockSize = static_cast<uint32_t>(image.parts[4].size());
  std::memcpy(&image.state, &state, sizeof state);
  return kResultOk;
}

ResultCode PackGamePart(GamePartImage& image, LzoBuffers& lzo, std::vector<uint8_t>& out) {
  CGameState& state = image.state;
  out.assign(kGamePartHeaderBlock, 0);
  size_t bound = kGamePartHeaderBlock;
  for (const auto& part : image.parts) bound += LzoCompressedBound(part.size());
  out.reserve(bound);
  for (int part = 0; part < 4; ++part)
    if (lzo.CompressOnto(image.parts[part], out, &state.storedPartSizes[part]) != kResultOk) return kResultFail;
  if (lzo.CompressOnto(image.parts[4], out, &state.stringBlockStoredSize) != kResultOk) return kResultFail;
  std::memcpy(out.data(), &state, sizeof state);
  return kResultOk;
}

ResultCode BuildGamePart(CWorld& world, std::vector<uint8_t>& out) {
  GamePartImage image;
  if (CaptureGamePart(world, image) != kResultOk || PackGamePart(image, world.lzo, out) != kResultOk)
    return kResultFail;
  KeepStoredSizes(world.gameState, image);
  return kResultOk;
}

void KeepStoredSizes(CGameState& state, const GamePartImage& packed) {
  std::copy(std::begin(packed.state.storedPartSizes), std::end(packed.state.storedPartSizes), state.storedPartSizes);
  state.stringBlockStoredSize = packed.state.stringBlockStoredSize;
}

std::string GamFilePath(std::string_view name) { return "MAPS\\" + std::string(name) + ".GAM"; }

ResultCode WriteGamFile(CWorld& world, std::string_view name) {
  std::vector<uint8_t> bytes;
  if (BuildGamePart(world, bytes) != kResultOk) return kResultFail;
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return platform::WriteFileAtomically(platform::ResolvePath(GamFilePath(name)), view) ? kResultOk : kResultFail;
}
