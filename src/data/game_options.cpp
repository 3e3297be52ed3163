/*
 * Holds the program's one options block and moves it between memory and the options file. Loading
 * and saving each build a short-lived section registry, so both follow the same key definitions.
 */
#include "data/game_options.h"

#include <string>

#include "data/data_sections.h"
#include "data/data_writer.h"
#include "data/schema_writer.h"
#include "data/table_file.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace {

constexpr uint32_t kPlayerColorCycle[32] = {
    0xFF646464, 0xFF0064FF, 0xFFE63C3C, 0xFFFFFF00, 0xFF6EFF6E, 0xFFFF7D00, 0xFFFF00FF, 0xFF001996,
    0xFFAA0AD2, 0xFF4BAFFF, 0xFFBE6464, 0xFFA0DC00, 0xFF148C14, 0xFFE1B400, 0xFF3C5A78, 0xFF7DA0BE,
    0xFF00FFFF, 0xFF3CFFAF, 0xFF7D0000, 0xFF969600, 0xFF3CAA82, 0xFFC8A05A, 0xFF64644B, 0xFFA0786E,
    0xFF006464, 0xFF5A2828, 0xFF462864, 0xFF780AAA, 0xFF3C3C3C, 0xFFE6E6E6, 0xFF000000, 0xFF7D3C00};

// The user's game folder as a data-file folder (with its final separator).
std::string OptionsFolder() { return (platform::UserGameFolder() / "").string(); }

}  // namespace

std::array<uint32_t, 256> GameOptions::DefaultPlayerColors() {
  std::array<uint32_t, 256> colors{};
  // The index wraps at 32, so entry 33 gets the same colour as entry 1.
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = kPlayerColorCycle[i % std::size(kPlayerColorCycle)];
  return colors;
}

GameOptions& Options() {
  static GameOptions options;
  return options;
}

void ResetGameOptions(GameOptions& options) { options = GameOptions{}; }

ResultCode LoadOptionsFile(GameOptions& options, const char* name) {
  // Resetting first means that a key absent from the file ends up at its default, not at its
  // earlier value.
  ResetGameOptions(options);
  SectionRegistry sections;
  RegisterDataSections(sections, {.options = &options});
  // The file holds the keys of one "OPTIONS" section without its header line.
  LoadTableFile(name, false, OptionsFolder().c_str(), ".INI", section_slot::kOptions, &sections);
  return kResultOk;
}

ResultCode SaveOptionsFile(const GameOptions& options, const char* name) {
  // The folder has to exist before Create opens the temporary file in it.
  platform::CreateFolders(platform::UserGameFolder());
  CDataWriter writer;
  if (writer.Create(name, OptionsFolder().c_str(), ".INI") != kResultOk) return kResultFail;
  SectionRegistry sections;
  // No targets are needed for writing, because the options block is passed to WriteSection
  // directly.
  RegisterDataSections(sections);
  CSchemaWriter(writer, sections).WriteSection(section_slot::kOptions, 0, &options);
  // Write errors on the way are gathered by the writer and come out in this result.
  return writer.Close();
}
