// A new player's road with real pointer and keyboard events on a real window: the single-player
// lobby, the sample scenario and a nation, Start, a click that selects the player's units on a hex
// and a right click that orders them two columns away, the clock run until the date moves,
// the wheel zooming the map out, a save under a typed name, leaving to the menu, the saved game
// picked and loaded by a double click, and "Quit program". The selected hex's highlight follows the
// clicks; the saved game holds the units bound for the ordered hex; the picked row reads; the loaded
// world is the one saved (the digests the session logs hold are equal) and opens on the view it was
// left on; the program ends with exit status 0, and found every picture and mesh it opened. Skipped
// where Xvfb, xdotool or xwd are missing.
#include <algorithm>
#include <map>
#include <regex>

#include "sim/saved_game_load.h"
#include "support/colour_contrast.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "window_pictures.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace road_to_game_test {

using namespace window_pictures;

constexpr Area kDate{820, 8, 974, 24};    // the frame's date
constexpr Area kMap{300, 100, 800, 500};  // a stretch of the map under no panel
constexpr Area kLobbyNations{330, 114, 620, 250};
// The first row of the lobby's saved games, inside its edges.
constexpr Area kPickedRow{40, 486, 288, 498};

// Hexes of the nation picked (Calvessa) where the game first shows them: the view opens at zoom 1 on
// its capital Ostrel, whose hex is the selected one; the city Marrin holds two of the player's
// units (infantry and artillery); the grassland hex two columns west of Marrin is where they go.
struct HexOnScreen {
  int column, row, x, y;
  uint32_t Packed() const { return PackCentre(column, row); }
  Area Around() const { return {x - 15, y - 15, x + 15, y + 15}; }
};
constexpr HexOnScreen kCapital{8, 9, 512, 176};
constexpr HexOnScreen kUnits{12, 11, 585, 220};
constexpr HexOnScreen kTarget{10, 11, 548, 220};

// The blue ring the map draws around the selected hex; a hex holding it shows well over this many
// of its pixels, a hex without it none.
constexpr int kRingPixels = 20;
int RingPixels(const Picture& picture, const Area& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t pixel = picture.At(x, y);
      const uint32_t red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
      count += blue >= 0xE0 && red < 0x20 && green < 0x20;
    }
  }
  return count;
}

// The colour most pixels of an area have (a row's fill) and the one that stands out most from it (its
// words).
struct Colours {
  uint32_t commonest = 0, words = 0;  // words: 0 (black) until a colour stands out more
};
Colours ColoursIn(const Picture& picture, const Area& area) {
  std::map<uint32_t, int> counts;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) ++counts[picture.At(x, y)];
  Colours colours;
  colours.commonest = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                        return a.second < b.second;
                      })->first;
  for (const auto& [colour, count] : counts)
    if (Contrast(colour, colours.commonest) > Contrast(colours.words, colours.commonest)) colours.words = colour;
  return colours;
}

constexpr char kSaveName[] = "Aroad";  // typed on the save screen

// The digest the session log gives where the game was saved or loaded ("Saved", "Loaded") under the
// typed name; empty when it gives none.
std::string Digest(const std::string& log, const std::string& what) {
  std::smatch match;
  const std::regex line(what + " \"" + kSaveName + "\": world digest ([0-9a-f]{16})");
  return std::regex_search(log, match, line) ? match[1].str() : std::string();
}

// The traces of pictures and meshes the program could not load, one a line.
std::string RefusedFiles(const std::string& log) {
  static const std::regex line("VT: (image|mesh) [^\n]* refused: [^\n]*\n");
  std::string refused;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
    refused += it->str();
  return refused;
}

TEST(RoadToGame, ANewPlayerPlaysSavesLeavesLoadsTheSameWorldAndQuits) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> points;
  for (int coordinate : {kUnits.x, kUnits.y, kTarget.x, kTarget.y}) points.push_back(std::to_string(coordinate));
  const ScriptRun run = RunUnderXvfb("road_to_game.sh", program, out.path(), points);
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto lobby = ReadXwd(out.path() / "lobby.xwd");
  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto selected = ReadXwd(out.path() / "selected.xwd");
  const auto ordered = ReadXwd(out.path() / "ordered.xwd");
  const auto ran = ReadXwd(out.path() / "ran.xwd");
  const auto left = ReadXwd(out.path() / "left.xwd");
  const auto menu = ReadXwd(out.path() / "menu-again.xwd");
  const auto picked = ReadXwd(out.path() / "picked.xwd");
  const auto loaded = ReadXwd(out.path() / "loaded.xwd");
  ASSERT_TRUE(lobby && game && selected && ordered && ran && left && menu && picked && loaded) << run.log;
  EXPECT_GT(DifferingPixels(*menu, *lobby, kLobbyNations), 0) << "the lobby listed no nation";
  EXPECT_GT(DifferingPixels(*game, *menu, kMap), kMap.Size() / 2) << "Start showed no map";
  EXPECT_GT(DifferingPixels(*game, *ran, kDate), 0) << "the date did not move";
  // The ring of the selected hex: on the capital as the game opens, then on the hex each click
  // pressed.
  const struct {
    const char* name;
    const Picture& picture;
    HexOnScreen ringed;
  } shots[] = {{"game", *game, kCapital}, {"selected", *selected, kUnits}, {"ordered", *ordered, kTarget}};
  for (const auto& shot : shots) {
    for (const HexOnScreen& hex : {kCapital, kUnits, kTarget}) {
      const int ring = RingPixels(shot.picture, hex.Around());
      if (hex.Packed() == shot.ringed.Packed())
        EXPECT_GE(ring, kRingPixels) << shot.name << ": no ring on hex (" << hex.column << ", " << hex.row << ")";
      else
        EXPECT_EQ(ring, 0) << shot.name << ": a ring on hex (" << hex.column << ", " << hex.row << ")";
    }
  }
  EXPECT_GT(DifferingPixels(*loaded, *menu, kMap), kMap.Size() / 2) << "the loaded game showed no map";
  // The loaded game opens where the saved one's view was left, zoomed out and moved by the wheel,
  // with the same units and capitals on it (the ring of the selected hex aside: a loaded game selects
  // the capital again).
  ASSERT_GT(DifferingPixels(*left, *ran, kMap), kMap.Size() / 2) << "the wheel left the view where it was";
  EXPECT_LT(DifferingPixels(*loaded, *left, kMap), kMap.Size() / 500) << "the loaded map is not the saved one's";

  // The picked saved game's row, under the pointer, reads: its words stand out from its fill.
  const Colours row = ColoursIn(*picked, kPickedRow);
  EXPECT_GE(Contrast(row.words, row.commonest), kReadableContrast)
      << std::hex << "words 0x" << row.words << " on 0x" << row.commonest;

  const std::string savedLog = TempFolder::Read(out.path() / "saved.log");
  const std::string loadedLog = TempFolder::Read(out.path() / "loaded.log");
  const std::string saved = Digest(savedLog, "Saved");
  ASSERT_FALSE(saved.empty()) << "no save under the typed name: " << savedLog;
  EXPECT_EQ(Digest(loadedLog, "Loaded"), saved) << "the loaded world is not the one saved: " << loadedLog;
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");
  // Every picture and mesh opened on the way (start-up, the lobby, the game's start and its map, the
  // saved game loaded) is in the content.
  EXPECT_EQ(RefusedFiles(TempFolder::Read(out.path() / "program.log")), "");

  // The right click's move order went out as game commands and ran on the confirmed pass while the
  // clock ran: in the saved game the player's infantry and artillery from the clicked hex are bound
  // for the ordered one or stand on it (the order ends on arrival).
  CWorld savedWorld;
  savedWorld.Reset();
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
    ASSERT_EQ(LoadSavedGame(savedWorld, kSaveName, saves.string() + "/"), kResultOk);
  }
  const int local = savedWorld.gameState.localSlot;
  int units = 0;
  savedWorld.ForEachUnit([&](CUnitList& unit) {
    const bool bound = unit.rec.confirmedOrders.word[order_word::kDestination] == kTarget.Packed();
    if (!unit.IsLive() || unit.IsStructure() || !(bound || unit.Position() == kTarget.Packed())) return true;
    ++units;
    SCOPED_TRACE(testing::Message() << "unit " << unit.rec.id);
    EXPECT_EQ(unit.rec.owner, local);
    if (bound) {
      EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kOrderType], 1u) << "a move";
    }
    return true;
  });
  EXPECT_EQ(units, 2) << "the player's infantry and artillery of the clicked hex, bound for the target or on it";
}

}  // namespace road_to_game_test
