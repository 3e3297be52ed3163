#pragma once
// The join check: the checksums of the files a game was loaded from, sent by a joining peer as a
// 48-byte block (the payload of system command 101) and compared by every receiving peer, which
// announces each difference in the chat, naming the file by its tag.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CWorld;
struct LocalizedTexts;

struct FileChecksumBlock {
  uint32_t gam;              // 0: the game file; 0 in the saved-game form
  uint32_t scn;              // 1: always 0
  uint32_t map;              // 2: the map file; 0 in the saved-game form
  uint32_t ppl;              // 3: the people data file; 0 in the saved-game form
  uint32_t uni;              // 4: the unit data file
  uint32_t ter;              // 5: the terrain data file
  uint32_t ttr;              // 6: the technology data file
  uint32_t saveFingerprint;  // 7: in the saved-game form; 0 otherwise
  uint32_t version[3];       // 8: the program's major, minor and build number
  uint32_t senderSlot;       // 11: the sender's local player slot
};
static_assert(sizeof(FileChecksumBlock) == 48);
static_assert(offsetof(FileChecksumBlock, saveFingerprint) == 28);
static_assert(offsetof(FileChecksumBlock, senderSlot) == 44);

// The block of this machine: the scenario form, or the saved-game form for a game loaded from a save.
FileChecksumBlock BuildFileChecksumBlock(const CWorld& world, bool savedGameForm);

// The entries of "localphrases" that the check announces: the version line (the same text the
// host's version notice shows) and the file line, whose first "%s" stands for the file's tag.
inline constexpr int kVersionMismatchPhrase = 63;
inline constexpr int kFileMismatchPhrase = 64;

// The two lines of the check: the version line and the file line.
struct ChecksumTexts {
  std::string versionMismatch;
  std::string fileMismatch;
};

// The two lines as the localised texts give them.
ChecksumTexts JoinCheckTexts(const LocalizedTexts& texts);

// Compares a received block with this machine's files and announces, in order, the version line
// when any version word differs and one file line per differing file ("Save Game" in the saved-game
// form; "GAM", "SCN", "MAP", "PPL" in the scenario form; then "UNI", "TER", "TTR"). Returns the
// number of lines announced. Nothing else happens: the check only informs the players.
int CompareFileChecksums(const CWorld& world, const FileChecksumBlock& received, const ChecksumTexts& texts,
                         const std::function<void(const std::string& line)>& announce);
