// The game-part and saved-game readers against files laid out by hand (tests/support), and against
// every kind of damage: each is refused with 0x80004005 and leaves the world reset, never reading
// outside the file (the suite also runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <functional>

#include "sim/game_part_reader.h"
#include "sim/saved_game_load.h"
#include "support/game_file_builder.h"
#include "support/temp_folder.h"
#include "world/command_queue.h"
#include "world/world.h"

namespace game_part_reader_test {

constexpr uint32_t kCarrier = 0x01800001;
constexpr uint32_t kCarried = 0x01800002;
// Byte offset in the header of the number of unit records. The fixture has three, so patching in 4
// or 2 makes part 2 too short or too long for its counts.
constexpr size_t kHeaderUnitCount = 128;
// Byte offset in the header of the size of part 2 as stored, that is, compressed; the word before
// it, at 56, holds the same for part 1.
constexpr size_t kPart2StoredSize = 60;

// Starts from zeroed bytes and writes 32-bit words at byte offsets, so a field that is not listed
// reads as 0.
Bytes Record(size_t size, std::initializer_list<std::pair<size_t, uint32_t>> words) {
  Bytes record(size);
  for (auto [offset, value] : words) PutWord(record, offset, value);
  return record;
}

// A game part with one record of every kind the reader rebuilds.
GamePartBuilder FixtureGame() {
  GamePartBuilder game(2);
  // Word 48 of a region holds not the name but its place in the string block, which Text returns
  // after adding the name there.
  PutWord(game.Region(1), 48, game.Text("Aldmark"));
  PutWord(game.Region(2), 48, game.Text("Borrowen"));
  PutWord(game.Region(0), 41648, 9);  // the world's drawn-id counter
  PutWord(game.Region(1), 43536, 5);  // a network slot, cleared on load
  game.AddUnit(Record(448, {{12, 3}, {28, kCarrier}, {384, 1}, {16, game.Text("First Fleet")}}));
  // Word 352 names the carrier by the identity in the carrier's word 384, here 1, and not by its
  // id in word 28. Word 340 points to the first route.
  game.AddUnit(Record(448, {{12, 3}, {28, kCarried}, {384, 2}, {352, 1}, {340, game.Block(Bytes(64, 0xAB))}}));
  game.AddUnit(Record(448, {{12, 3}, {28, 0x01800003}, {176, 0x8000}}));  // dead: dropped
  game.AddLoan(Record(64, {{60, 0x01000007}}));
  // Word 56 is the payload's length and word 60 its place in the string block; the 5 must match
  // the five letters of the block.
  game.AddCommand(Record(64, {{8, 304}, {12, 130}, {16, 1}, {20, 1u << 24 | 1}, {56, 5}, {60, game.Block({'H', 'a', 'v', 'e', 'n'})}}));
  game.AddResearchItem(2, Record(44, {{32, 0x02000003}}));
  game.AddGroupMember(1, 4, kCarried);
  game.AddGroupMember(1, 5, 0x0180FFFF);  // no such unit: passed over
  // Word 0 is the event's id and also its index in the table of definitions, so the text is looked
  // for at entry 12 after loading.
  game.AddEvent(Record(156, {{0, 12}, {64, game.Text("Flood")}}));
  game.AddScheduledAction(Record(88, {{0, 400}}));
  game.PlaceNames({"Port Aven", "Kessel"});
  return game;
}

TEST(GamePartReader, AHandLaidGamePartLoadsEveryRecord) {
  CWorld world;
  const Bytes image = FixtureGame().Build();
  ASSERT_EQ(LoadGamePart(world, image, false), kResultOk);
  EXPECT_EQ(world.HighestSlot(), 2);
  EXPECT_EQ(world.PlayerRegion(2)->name, "Borrowen");
  EXPECT_EQ(world.PlayerRegion(1)->netSlot, 0u);
  EXPECT_EQ(world.unitCounter, 9u);
  // Three unit records went in and the dead one was dropped.
  EXPECT_EQ(world.UnitCount(), 2u);
  CUnitList* carrier = world.FindUnitById(kCarrier);
  CUnitList* carried = world.FindUnitById(kCarried);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carrier->ownedText, "First Fleet");
  // The carrier is stored as an identity and must still lead to the right unit once the records
  // have been rebuilt.
  EXPECT_EQ(world.UnitByIdentity(carried->rec.carrier), carrier);
  ASSERT_NE(carried->paths[0], nullptr);
  EXPECT_EQ(carried->paths[0]->Bytes()[0], 0xAB);
  // The block is 64 bytes of 0xAB, so its word 60 counts 0xABABABAB steps, far more than the
  // string block holds. The steps are dropped and the load still succeeds.
  EXPECT_EQ(carried->paths[0]->Bytes()[60], 0);  // the route's last word is cleared
  EXPECT_EQ(carried->rec.groupNumber, 4);
  EXPECT_NE(world.FindLoanById(0x01000007), nullptr);
  EXPECT_NE(world.FindResearchItemById(0x02000003), nullptr);
  ASSERT_EQ(world.commandQueue.Count(), 1);
  EXPECT_EQ(world.commandQueue.First()->command->payload.size(), 5u);
  EXPECT_EQ(world.eventDefinitions[12]->texts[0], "Flood");
  EXPECT_EQ(world.scheduledActions.Count(), 1u);
  // Two names were placed and the second is number 2, so the numbers of placed names start at 1.
  EXPECT_STREQ(world.PlaceName(2), "Kessel");
}

// A stored route is its head, then as many step directions as the head's word 60 counts. Steps that
// do not fit the head are dropped (the unit plans its segment again), never the game.
TEST(GamePartReader, AStoredRouteKeepsItsStepsOnlyWhenTheyFitItsHead) {
  // An id that the fixture does not use, so that the lookup finds this unit alone.
  constexpr uint32_t kWalker = 0x01800004;
  struct Case {
    const char* what;
    uint32_t headCount;    // the head's step count
    uint32_t storedCount;  // word 60: the steps that follow
    Bytes steps;
    bool kept;
  };
  const Case cases[] = {
      {"steps that fit their head", 3, 3, {0, 5, 2}, true},
      {"a file written before steps were stored", 3, 0, {}, false},
      {"a count unlike the head's", 2, 3, {0, 5, 2}, false},
      {"a direction past 5", 3, 3, {0, 6, 2}, false},
      {"more steps than a search plans", 2049, 2049, Bytes(2049, 1), false},
      {"a count running past the string block", 3, 0x7FFFFFFF, {0, 5, 2}, false},
  };
  for (const Case& c : cases) {
    GamePartBuilder game = FixtureGame();
    // The head is 64 bytes: the start at 0, the step index at 44, the head's own step count at 48
    // and the count of stored steps at 60. The directions follow from byte 64, one byte each.
    Bytes route(64);
    PutWord(route, 0, 77);  // the start
    PutWord(route, 44, 1);  // half-way along
    PutWord(route, 48, c.headCount);
    PutWord(route, 60, c.storedCount);
    route.insert(route.end(), c.steps.begin(), c.steps.end());
    game.AddUnit(Record(448, {{12, 3}, {28, kWalker}, {340, game.Block(route)}}));
    CWorld world;
    ASSERT_EQ(LoadGamePart(world, game.Build(), false), kResultOk) << c.what;
    const CUnitList* walker = world.FindUnitById(kWalker);
    ASSERT_NE(walker, nullptr) << c.what;
    ASSERT_NE(walker->paths[0], nullptr) << c.what;
    const CUnitPath& path = *walker->paths[0];
    EXPECT_EQ(path.head.start, 77u) << c.what;
    EXPECT_EQ(path.head.stepIndex, 1) << c.what;
    // This word held the stored count in the file; after loading it is 0 whether the steps were
    // kept or dropped.
    EXPECT_EQ(path.head.stepsSlot, 0u) << c.what;
    EXPECT_EQ(path.steps, c.kept ? c.steps : Bytes{}) << c.what;
  }
}

TEST(GamePartReader, VersionsFrom200To302AreAccepted) {
  // Tests both edges of the range from either side. Only the first pair has to spell out its type;
  // the braces after it take theirs from it.
  for (auto [version, result] : {std::pair{199u, kResultFail}, {200u, kResultOk}, {302u, kResultOk}, {303u, kResultFail}}) {
    GamePartBuilder game = FixtureGame();
    game.HeaderWord(8, version);
    CWorld world;
    EXPECT_EQ(LoadGamePart(world, game.Build(), false), result) << version;
  }
}

TEST(GamePartReader, AGamePartWithoutPlaceNamesGetsTheEmptyName) {
  CWorld world;
  ASSERT_EQ(LoadGamePart(world, GamePartBuilder(1).Build(), false), kResultOk);
  EXPECT_EQ(world.gameState.placeNameCount, 1u);
  // The text block has its full 262,144 bytes even with a single empty name in it.
  EXPECT_EQ(world.placeNames.Text().size(), 262144u);
  EXPECT_STREQ(world.PlaceName(0), "");
}

// A change made before building goes through the builder, which then lays out and packs a
// well-formed file with bad contents; a change made after hits the finished bytes. Either may be
// null, and calling an empty std::function would throw, so the loop checks both.
struct Damage {
  const char* what;
  std::function<void(GamePartBuilder& game)> before;  // changes to the layout
  std::function<void(Bytes& image)> after;             // changes to the built bytes
};

// Uses expectations and not assertions, so one failing kind of damage is reported by name and the
// rest are still tried.
void ExpectRefusedAndReset(CWorld& world, ResultCode result, const char* what) {
  EXPECT_EQ(result, kResultFail) << what;
  EXPECT_EQ(world.UnitCount(), 0u) << what;
  EXPECT_EQ(world.PlayerRegion(1), nullptr) << what;
  EXPECT_EQ(world.commandQueue.Count(), 0) << what;
  EXPECT_EQ(world.gameState.version, 302) << what;  // a fresh header
}

TEST(GamePartReader, DamagedGamePartsAreRefusedAndLeaveTheWorldReset) {
  // The inner lambda captures by value because it is called long after patch has returned.
  const auto patch = [](size_t offset, uint32_t value) { return [offset, value](Bytes& image) { PutWord(image, offset, value); }; };
  const std::vector<Damage> damages = {
      {"empty", nullptr, [](Bytes& image) { image.clear(); }},
      {"shorter than its header", nullptr, [](Bytes& image) { image.resize(1000); }},
      {"cut short", nullptr, [](Bytes& image) { image.resize(image.size() - 7); }},
      {"part offset beyond the file", nullptr, patch(52, 0x7FFFFFF0)},
      {"part offset inside the header", nullptr, patch(52, 100)},
      {"stored size beyond the file", nullptr, patch(56 + 4, 0xFFFFFF00)},
      {"corrupt stream", nullptr, [](Bytes& image) { for (size_t i = 0; i < 24; ++i) image[2060 + i] ^= 0x5A; }},
      {"part 2 shorter than its counts", nullptr, patch(kHeaderUnitCount, 4)},
      {"part 2 longer than its counts", nullptr, patch(kHeaderUnitCount, 2)},
      {"string block size not as declared", nullptr, [](Bytes& image) { PutWord(image, 88, WordAt(image, 88) + 256); }},
      {"too many regions", nullptr, patch(1156, 256)},
      {"negative region count", nullptr, patch(1156, 0xFFFFFFFF)},
      {"leaders above capacity", nullptr, patch(120, 2401)},
      {"terrain types above capacity", nullptr, patch(108, 257)},
      {"text records above capacity", nullptr, patch(152, 257)},
      {"unit count that overflows", nullptr, patch(kHeaderUnitCount, 0xFFFFFFFF)},
      {"place names above capacity", nullptr, patch(92, 70000)},
      {"place-name text above its block", nullptr, patch(96, 4)},
      {"text offset outside the block", [](GamePartBuilder& game) { PutWord(game.Region(2), 48, 1 << 20); }, nullptr},
      {"block running past the string block",
       [](GamePartBuilder& game) {
         // Word 344 points 10 bytes before the end of the string block, so the block that begins
         // there runs out of bytes. The size is read before the unit is added.
         game.AddUnit(Record(448, {{12, 3}, {28, 9}, {344, game.StringBlockSize() - 10}}));
       },
       patch(kHeaderUnitCount, 4)},
      {"payload longer than the block",
       [](GamePartBuilder& game) { game.AddCommand(Record(64, {{16, 1}, {20, 1u << 24 | 2}, {56, 900}, {60, 1}})); }, nullptr},
      {"event id beyond the table", [](GamePartBuilder& game) { game.AddEvent(Record(156, {{0, 1500}})); }, nullptr},
  };
  for (const Damage& damage : damages) {
    GamePartBuilder game = FixtureGame();
    if (damage.before) damage.before(game);
    Bytes image = game.Build();
    if (damage.after) damage.after(image);
    CWorld world;
    ExpectRefusedAndReset(world, LoadGamePart(world, image, false), damage.what);
  }
}

TEST(GamePartReader, ResearchCountsThatOverflowAreRefused) {
  const Bytes image = GamePartBuilder(1).Build();
  // Part 2 cut after the research counts: no units, loans or commands, no news, then 256 counts of
  // 2^32 - 1, whose sum lies beyond any part.
  Bytes part2(1024);
  // Only the new bytes are filled: 1,024 bytes of 0xFF make 256 counts of 2^32 - 1. Their sum is
  // 2^40 - 256, which 32 bits would cut down to 0xFFFFFF00, so a sum kept in 32 bits would lose
  // its true size.
  part2.resize(2048, 0xFF);
  const Bytes stored = Lzo1x1(part2);
  // Part 1 begins right behind the 2,048-byte header and takes as many bytes as word 56 says; part
  // 2 follows it.
  const size_t part2At = 2048 + WordAt(image, 56);
  Bytes damaged(image.begin(), image.begin() + static_cast<ptrdiff_t>(part2At));
  damaged.insert(damaged.end(), stored.begin(), stored.end());
  // Skips the old part 2 by its old stored size, read from the untouched image, and keeps whatever
  // came after it.
  damaged.insert(damaged.end(), image.begin() + static_cast<ptrdiff_t>(part2At + WordAt(image, kPart2StoredSize)), image.end());
  // The header must give the new stored size, or the reader would take the wrong number of bytes
  // as the compressed part.
  PutWord(damaged, kPart2StoredSize, static_cast<uint32_t>(stored.size()));
  CWorld world;
  ExpectRefusedAndReset(world, LoadGamePart(world, damaged, false), "research counts");
}

class SavedGameReader : public ::testing::Test {
 protected:
  // Writes over the same file each time and loads into the fixture's one world, so a second call
  // in a test shows what a load does to a game already there. The name is passed without its
  // extension.
  ResultCode Load(const Bytes& image) {
    temp.Write("game.SAV", std::string(image.begin(), image.end()));
    return LoadSavedGame(world, "game", temp.path().string() + "/");
  }
  // A map of 4 by 3 cells at 20 bytes a cell, every byte 1, so a cell read from the right place
  // has owner 1.
  static Bytes Map() { return BuildMapImage(4, 3, Bytes(12 * 20, 1)); }

  TempFolder temp;
  CWorld world;
};

TEST_F(SavedGameReader, AHandLaidSaveLoadsItsPartsAndRegionRecords) {
  Bytes regions(16 * 43604);
  // The first byte of the second of 16 records of 43,604 bytes; finding the 7 at the same offset
  // after loading shows that the records were kept in place.
  regions[43604] = 7;
  ASSERT_EQ(Load(BuildSaveImage(FixtureGame().Build(), Map(), regions)), kResultOk);
  EXPECT_EQ(world.map.Width(), 4u);
  // The last of the 12 cells, which a map cut short or read out of step would get wrong.
  EXPECT_EQ(world.map.Cell(11)->owner, 1);
  EXPECT_EQ(world.UnitCount(), 2u);
  ASSERT_EQ(world.storedRegionRecords.size(), regions.size());
  EXPECT_EQ(world.storedRegionRecords[43604], 7);
  EXPECT_NE(world.saveHeader.fingerprint, 0u);
}

TEST_F(SavedGameReader, AMissingFileLeavesTheWorldAsItWas) {
  ASSERT_EQ(Load(BuildSaveImage(FixtureGame().Build(), Map())), kResultOk);
  EXPECT_EQ(LoadSavedGame(world, "absent", temp.path().string() + "/"), kResultFail);
  EXPECT_EQ(LoadSavedGame(world, "", temp.path().string() + "/"), kResultFail);
  // Unlike a damaged file, a file that cannot be found must fail before the world is reset, so the
  // two units of the first load are still there.
  EXPECT_EQ(world.UnitCount(), 2u);
}

TEST_F(SavedGameReader, DamagedSavesAreRefusedAndLeaveTheWorldReset) {
  const Bytes good = BuildSaveImage(FixtureGame().Build(), Map());
  // Patches a copy, so the good image stays intact for the other entries and for the reload before
  // each of them.
  const auto patch = [&good](size_t offset, uint32_t value) {
    Bytes image = good;
    PutWord(image, offset, value);
    return image;
  };
  const Bytes map = Map();
  Bytes badMap = map;
  PutWord(badMap, 68, 13);  // cell count not width x height
  Bytes hugeMap = map;
  PutWord(hugeMap, 60, 30000);
  PutWord(hugeMap, 64, 30000);
  // 30,000 by 30,000 is exactly 900,000,000, so the count agrees with the sides and the map has to
  // be refused for its size alone. At 20 bytes a cell it would need 18 GB.
  PutWord(hugeMap, 68, 900000000);
  const std::vector<std::pair<const char*, Bytes>> damages = {
      {"empty", Bytes()},
      {"header block only", Bytes(good.begin(), good.begin() + 1024)},
      {"game part offset inside the header block", patch(80, 512)},
      {"map part offset beyond the file", patch(88, 0x7FFFFFFF)},
      {"map part before the game part", patch(88, 1000)},
      {"region records outside the file", patch(92, static_cast<uint32_t>(good.size() - 100))},
      {"region records offset far outside", patch(92, 0xFFFFFFF0)},
      {"map with a wrong cell count", BuildSaveImage(FixtureGame().Build(), badMap)},
      {"map too large", BuildSaveImage(FixtureGame().Build(), hugeMap)},
      {"map cut short", BuildSaveImage(FixtureGame().Build(), Bytes(map.begin(), map.end() - 5))},
  };
  for (const auto& [what, image] : damages) {
    // A loaded game first, so that a refusal must clear it.
    ASSERT_EQ(Load(good), kResultOk);
    const ResultCode result = Load(image);
    EXPECT_EQ(result, kResultFail) << what;
    // For an empty file only the refusal is checked, not what became of the game loaded before it.
    if (!image.empty()) {
      EXPECT_EQ(world.UnitCount(), 0u) << what;
      EXPECT_EQ(world.map.CellCount(), 0u) << what;
    }
  }
}

}  // namespace game_part_reader_test
