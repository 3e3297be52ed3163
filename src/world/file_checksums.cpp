/*
 * Builds this machine's checksum block and compares a peer's block with it. The received block
 * decides the form: a nonzero save fingerprint selects the saved-game fields, and this machine's
 * block is then built in the same form. Differences go to the announce callback one line at a
 * time, and nothing in the world changes.
 */
#include "world/file_checksums.h"

#include "data/localized_texts.h"
#include "world/world.h"

namespace {

// Indexes into the game state's dataChecksums.
enum DataFile { kTerrainFile = 0, kTechFile = 1, kUnitFile = 2, kPeopleFile = 3 };

// The file line with the tag in place of the first "%s" (the localised text is not a format).
std::string FileLine(const std::string& text, std::string_view tag) {
  std::string line = text;
  const size_t at = line.find("%s");
  // Only the first "%s" is replaced, and a text without one is announced unchanged, without the
  // tag.
  if (at != std::string::npos) line.replace(at, 2, tag);
  return line;
}

}  // namespace

ChecksumTexts JoinCheckTexts(const LocalizedTexts& texts) {
  return {texts.localphrases[kVersionMismatchPhrase], texts.localphrases[kFileMismatchPhrase]};
}

FileChecksumBlock BuildFileChecksumBlock(const CWorld& world, bool savedGameForm) {
  const CGameState& state = world.gameState;
  // Zeroing the block leaves scn and the fields of the form not chosen at 0.
  FileChecksumBlock block{};
  if (savedGameForm) {
    block.saveFingerprint = world.saveHeader.fingerprint;
  } else {
    block.gam = state.fileChecksum;
    block.map = world.header.fileChecksum;
    block.ppl = state.dataChecksums[kPeopleFile];
  }
  block.uni = state.dataChecksums[kUnitFile];
  block.ter = state.dataChecksums[kTerrainFile];
  block.ttr = state.dataChecksums[kTechFile];
  block.version[0] = kProgramVersionMajor;
  block.version[1] = kProgramVersionMinor;
  block.version[2] = kProgramVersionBuild;
  block.senderSlot = static_cast<uint32_t>(state.localSlot);
  return block;
}

int CompareFileChecksums(const CWorld& world, const FileChecksumBlock& received, const ChecksumTexts& texts,
                         const std::function<void(const std::string& line)>& announce) {
  const FileChecksumBlock mine = BuildFileChecksumBlock(world, received.saveFingerprint != 0);
  int lines = 0;
  const auto say = [&](const std::string& line) {
    announce(line);
    ++lines;
  };
  const auto compare = [&](uint32_t theirs, uint32_t ours, std::string_view tag) {
    if (theirs != ours) say(FileLine(texts.fileMismatch, tag));
  };
  // One line covers all three version words. If the minor number and the unit file both differ,
  // the version line and the "UNI" line are announced and the result is 2.
  if (received.version[0] != mine.version[0] || received.version[1] != mine.version[1] ||
      received.version[2] != mine.version[2])
    say(texts.versionMismatch);
  if (received.saveFingerprint != 0) {
    compare(received.saveFingerprint, mine.saveFingerprint, "Save Game");
  } else {
    compare(received.gam, mine.gam, "GAM");
    // No scenario checksum is kept here, so any nonzero value from the peer counts as a
    // difference.
    compare(received.scn, 0, "SCN");
    compare(received.map, mine.map, "MAP");
    compare(received.ppl, mine.ppl, "PPL");
  }
  compare(received.uni, mine.uni, "UNI");
  compare(received.ter, mine.ter, "TER");
  compare(received.ttr, mine.ttr, "TTR");
  return lines;
}
