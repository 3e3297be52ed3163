// Writes the tutorial: its chapters and texts ("Tutorials\\Tutorials.INI") and its game, the saved
// game "Cache\\Ashveil.SAV". The game is the sample scenario "Marrowsea" begun as the menu begins a
// new game (loaded, set up, its session started), played as Calvessa, but starting on 1 September
// 2019, so that the tutorial's closing date (1 January 2020) lies four months ahead. It is saved
// before the new game's first day: that day computes in the game's truncating float mode, where
// the release and the sanitizer builds differ in the last bits of its results, and the content
// must come out the same from every build. The tool reads the scenario that make_world writes, so
// it runs after it (the tools run in the order of their names). Its save is stamped with the game's
// start instead of the time of writing, so reruns write the same bytes.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_writer.h"
#include "data/game_date.h"
#include "data/game_options.h"
#include "data/schema_writer.h"
#include "gui/interface_sections.h"
#include "gui/session_settings_message.h"
#include "platform/files.h"
#include "screens/tutorial.h"
#include "sim/game_files.h"
#include "sim/game_session.h"
#include "sim/session_setup.h"
#include "support/content_output.h"
#include "support/interface_layout.h"
#include "support/section_schemas.h"
#include "world/game_state.h"
#include "world/mapx_header.h"
#include "world/player_slot_sweep.h"
#include "world/save_header.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace {

constexpr char kTutorialFile[] = "Tutorials\\Tutorials.INI";
constexpr char kSampleScenario[] = "Marrowsea";
constexpr char kTutorialGame[] = "Ashveil";
constexpr int kStartYear = 2019, kStartMonth = 9, kStartDay = 1;
// The session's shared random number: any fixed one, so that the set-up draws alike on every run.
constexpr uint32_t kSessionRandom = 0x5EED;

// One step: its text row and the click it waits for (action id and value; 0 for none).
struct Step {
  int32_t text;
  int32_t action;
  int32_t value;
};

struct Chapter {
  int32_t number;
  std::vector<Step> steps;
};

struct Text {
  int32_t row;
  const char* title;
  const char* body;
};

const Text kTexts[] = {
    {1, "The map and the clock",
     "You lead Calvessa, the nation round Ostrel on the western shore of the Marrowsea. The map shows your "
     "land and your neighbours'; the date stands at the top right. The clock is stopped. Press Continue."},
    {2, "Start the clock",
     "Click the + button in the top bar, framed in gold, to make time run. Each click makes it run faster."},
    {3, "Pause",
     "The date at the top right now moves on day by day. Click Pause, framed in gold, to stop the clock "
     "while you think."},
    {4, "Time is yours", "You can start, speed up and pause time. Click End tutorial to return to the main menu."},
    {10, "Your nation",
     "Calvessa's ministries sit in the departments along the bottom of the screen: land, research, trade, "
     "state, operations and defence. Press Continue."},
    {11, "Open a department", "Click Trade, framed in gold at the bottom, to open the trade department."},
    {12, "Departments",
     "Each department gathers the reports and orders of one part of your government. Click End tutorial to "
     "return to the main menu."},
};

const Chapter kChapters[] = {
    {1, {{1, 0, 0}, {2, layout::action::kFaster, 0}, {3, layout::action::kPauseOrResume, 0}, {4, 0, 0}}},
    {2, {{10, 0, 0}, {11, layout::action::kDepartment, 3}, {12, 0, 0}}},
};

bool WriteTutorials(const SectionSchemas& catalogue) {
  if (PrepareOutputFile(kTutorialFile).empty()) return false;
  CDataWriter writer;
  if (writer.Create("Tutorials", "Tutorials\\", ".INI") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  for (const Chapter& chapter : kChapters) {
    out.WriteHeader(section_slot::kTutorial, chapter.number);
    int32_t index = 0;
    for (const Step& step : chapter.steps) {
      CTutorial row;
      row.values[kTutorialTextColumn] = step.text;
      row.values[kTutorialActionColumn] = step.action;
      row.values[kTutorialValueColumn] = step.value;
      out.WriteRecordLine(section_slot::kTutorial, &row, index++);
    }
  }
  // The texts come last: the writer ends the file with an empty line, which a "TUTORIAL" section
  // would take for one more step (every line of it is a step), while a text row needs its number.
  out.WriteHeader(section_slot::kTutorialText, 0);
  for (const Text& text : kTexts) {
    TutorialTextRow row;
    row.texts = {text.title, text.body};
    out.WriteRecordLine(section_slot::kTutorialText, &row, text.row);
  }
  return writer.Close() == kResultOk;
}

// The sample scenario begun as a new game from the tutorial's start date, through the session's
// own begin (with the world's null port no thread starts), up to its first day.
bool BeginTutorialGame(CWorld& world) {
  world.Reset();
  InitSessionSettingsMessage(world.sessionSettings, GameOptions{}, false, [] { return kSessionRandom; });
  world.mapInfo.SetMapName(kSampleScenario);
  if (LoadScenarioFile(world, kSampleScenario, scenario_load_mode::kPrepared, 1, false) < 0) return false;
  SweepPlayerSlotTables(world);
  world.sessionSettings.startDay = static_cast<uint32_t>(DateFromYmd(kStartYear, kStartMonth, kStartDay).dayNumber);
  world.SetupLoadedScenario(true);
  // As the menu's new game: the fresh set-up first, which appoints every region's cabinet.
  ApplyFreshWorldSetUp(world);
  return BeginGame(world, true).result >= 0;
}

bool WriteTutorialGame(CWorld& world) {
  std::vector<uint8_t> file;
  if (BuildSavedGame(world, file) != kResultOk) return false;
  const GameDate start = DateFromYmd(kStartYear, kStartMonth, kStartDay);
  const StoredDateTime stamp{static_cast<uint32_t>(start.dayNumber), start.year, start.month, start.day, 0, 0, 0};
  // Every stamp of the time of writing: the save's two, the game's creation and last write, the map's.
  SaveHeader header;
  std::memcpy(&header, file.data(), sizeof header);
  const size_t stamps[] = {offsetof(SaveHeader, saved), offsetof(SaveHeader, savedAgain),
                           header.gamePartOffset + offsetof(CGameState, created),
                           header.gamePartOffset + offsetof(CGameState, lastWritten),
                           header.mapPartOffset + offsetof(MapxHeader, written)};
  for (const size_t at : stamps) {
    if (at + sizeof stamp > file.size()) return false;
    std::memcpy(file.data() + at, &stamp, sizeof stamp);
  }
  const std::string path = SavedGamePath(world, kTutorialGame, kSavedGameCacheFolder);
  const std::filesystem::path target = PrepareOutputFile(path);
  if (target.empty()) return false;
  return platform::WriteFileAtomically(target,
                                       std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  if (!WriteTutorials(GameSectionSchemas())) {
    std::fprintf(stderr, "make_world_tutorial: %s could not be written\n", kTutorialFile);
    return 1;
  }
  CWorld world;
  if (!BeginTutorialGame(world)) {
    std::fprintf(stderr, "make_world_tutorial: the scenario \"%s\" did not begin (run make_world first)\n",
                 kSampleScenario);
    return 1;
  }
  if (!WriteTutorialGame(world)) {
    std::fprintf(stderr, "make_world_tutorial: the tutorial's game could not be written\n");
    return 1;
  }
  return 0;
}
