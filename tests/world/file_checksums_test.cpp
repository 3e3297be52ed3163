// The join check: a peer's block of file checksums against this machine's, and the lines announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/file_checksums.h"
#include "world/world.h"

namespace file_checksums_test {

// Fixture with two worlds that start with equal checksums, so each announced line stems from a
// change the test itself made. The peer's side is theirs, or a copy of it.
class FileChecksums : public ::testing::Test {
 protected:
  // Each field gets its own value, so a checksum put into the wrong place of the block would show
  // up as a difference. The %s in the mismatch text takes the file's tag.
  FileChecksums() {
    for (CWorld* world : {&mine, &theirs}) {
      world->gameState.fileChecksum = 0x1111;
      world->header.fileChecksum = 0x2222;
      world->gameState.dataChecksums[0] = 0x3333;  // terrain
      world->gameState.dataChecksums[1] = 0x4444;  // technologies
      world->gameState.dataChecksums[2] = 0x5555;  // units
      world->gameState.dataChecksums[3] = 0x6666;  // people
      world->saveHeader.fingerprint = 77;
    }
    texts.fileMismatch = "file %s differs";
    texts.versionMismatch = "version differs";
  }

  // Compares a block with this machine's world and collects the lines handed to the callback, in
  // order. The returned count must agree with the number of callbacks.
  std::vector<std::string> Announced(const FileChecksumBlock& block) {
    std::vector<std::string> lines;
    const int count = CompareFileChecksums(mine, block, texts, [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(count, static_cast<int>(lines.size()));
    return lines;
  }

  CWorld mine;
  CWorld theirs;
  ChecksumTexts texts;
};

using Lines = std::vector<std::string>;

TEST_F(FileChecksums, MatchingFilesAnnounceNothingInEitherForm) {
  EXPECT_EQ(Announced(BuildFileChecksumBlock(theirs, false)), Lines{});
  EXPECT_EQ(Announced(BuildFileChecksumBlock(theirs, true)), Lines{});
}

TEST_F(FileChecksums, EachDifferingFileIsAnnouncedByItsTag) {
  // change alters the peer before its block is built, savedGame picks the form of the block, and
  // lines lists the expected announcements in order.
  struct Case {
    const char* what;
    void (*change)(CWorld& world);
    bool savedGame;
    Lines lines;
  };
  const Case cases[] = {
      {"game file", [](CWorld& w) { w.gameState.fileChecksum ^= 1; }, false, {"file GAM differs"}},
      {"map file", [](CWorld& w) { w.header.fileChecksum ^= 1; }, false, {"file MAP differs"}},
      {"people", [](CWorld& w) { w.gameState.dataChecksums[3] ^= 1; }, false, {"file PPL differs"}},
      {"units", [](CWorld& w) { w.gameState.dataChecksums[2] ^= 1; }, false, {"file UNI differs"}},
      {"terrain", [](CWorld& w) { w.gameState.dataChecksums[0] ^= 1; }, false, {"file TER differs"}},
      {"technologies", [](CWorld& w) { w.gameState.dataChecksums[1] ^= 1; }, false, {"file TTR differs"}},
      {"saved game", [](CWorld& w) { w.saveHeader.fingerprint ^= 1; }, true, {"file Save Game differs"}},
      // The saved-game form carries no game, map or people file: those are not compared.
      {"saved game with other scenario files",
       [](CWorld& w) {
         // Of these four flips only the terrain one reaches the block, hence the single TER line.
         w.gameState.fileChecksum ^= 1;
         w.header.fileChecksum ^= 1;
         w.gameState.dataChecksums[3] ^= 1;
         w.gameState.dataChecksums[0] ^= 1;
       },
       true, {"file TER differs"}},
      {"every file",
       [](CWorld& w) {
         // The expected lines follow the order of the comparison, which is not the index order of
         // dataChecksums: people, index 3, comes before units, index 2, and terrain, index 0.
         w.gameState.fileChecksum ^= 1;
         w.header.fileChecksum ^= 1;
         for (uint32_t& sum : w.gameState.dataChecksums) sum ^= 1;
       },
       false, {"file GAM differs", "file MAP differs", "file PPL differs", "file UNI differs", "file TER differs",
               "file TTR differs"}},
  };
  for (const Case& c : cases) {
    // A fresh peer for each case keeps one flip from leaking into the next; since the changes use
    // XOR, a second flip on the same world would undo the first.
    CWorld peer;
    peer.gameState = theirs.gameState;
    peer.header = theirs.header;
    peer.saveHeader = theirs.saveHeader;
    c.change(peer);
    EXPECT_EQ(Announced(BuildFileChecksumBlock(peer, c.savedGame)), c.lines) << c.what;
  }
}

TEST_F(FileChecksums, AnotherBuildIsAnnouncedOnceAndAScenarioTagWheneverSent) {
  FileChecksumBlock block = BuildFileChecksumBlock(theirs, false);
  // The block is edited directly here. The version line comes first and does not stop the file
  // comparison, as the TTR line shows.
  block.version[2] += 1;
  block.scn = 5;
  block.ttr ^= 1;
  EXPECT_EQ(Announced(block), (Lines{"version differs", "file SCN differs", "file TTR differs"}));
}

TEST_F(FileChecksums, TheBlockCarriesTheSendersSlotAndVersion) {
  theirs.gameState.localSlot = 3;
  const FileChecksumBlock scenario = BuildFileChecksumBlock(theirs, false);
  const FileChecksumBlock saved = BuildFileChecksumBlock(theirs, true);
  EXPECT_EQ(scenario.senderSlot, 3u);
  EXPECT_EQ(scenario.saveFingerprint, 0u);
  EXPECT_EQ(saved.saveFingerprint, 77u);
  // The OR is 0 only if all four fields are 0, so one check covers every file the saved-game form
  // leaves out.
  EXPECT_EQ(saved.gam | saved.map | saved.ppl | saved.scn, 0u);
  EXPECT_EQ(saved.uni, 0x5555u);
  // Packs the three version parts, first part highest: parts 1, 2, 3 would give 0x010203.
  EXPECT_EQ(scenario.version[0] << 16 | scenario.version[1] << 8 | scenario.version[2], kSessionProgramVersion);
}

}  // namespace file_checksums_test
