// Screen files (".HAPX") from outside, as the screen builder takes them: read with the screens they
// name, resolved, each screen's tree drawn on the null device, then saved. Each saved screen is read
// again, drawn and saved once more, and both saves must be equal byte for byte: whatever a screen
// file gives must be written in a form that reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "data/section_registry.h"
#include "data/schema_section_reader.h"
#include "fuzz_graphics.h"
#include "fuzz_input.h"
#include "gui/hap_files.h"
#include "gui/interface_sections.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace {

namespace fs = std::filesystem;

std::string FolderText(const fs::path& folder) { return folder.string() + "/"; }

// Every screen of the list that has a tree, drawn and then saved into `out` as "S<n>.HAPX"; the
// bytes of each file written.
std::vector<std::string> DrawAndSave(ScreenList& screens, const fs::path& out) {
  std::vector<std::string> saved;
  for (CHap* screen = screens.first; screen; screen = screen->next) {
    // A screen whose name no form of the file holds is refused by the save (it would come back
    // nameless, as no screen).
    if (screen->root == nullptr || WrittenTextForm(screen->name) == TextForm::kNone) continue;
    screen->root->DrawTree(kUnlimitedDepth, true, nullptr, false);
    const std::string name = "S" + std::to_string(saved.size());
    if (SaveHapFile(*screen, name, FolderText(out)) != kResultOk) {
      std::fprintf(stderr, "screen \"%s\" could not be saved\n", screen->name.c_str());
      std::abort();
    }
    saved.push_back(ReadFileText(out / (name + ".HAPX")));
  }
  EndFuzzFrame();
  return saved;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  RunInContentFolder(argc, argv);
  SetUpNullGraphics();
  LoadContentStylesAndFonts();
  for (const char* folder : {"in", "first", "second", "none"}) fs::create_directories(ScratchFolder() / folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path in = ScratchFolder() / "in", first = ScratchFolder() / "first", second = ScratchFolder() / "second";
  WriteInputFile(in / "FUZZ.HAPX", data, size);
  std::vector<std::string> saved;
  {
    ScreenList screens;
    screens.folder = FolderText(in);
    LoadHapFile(screens, "FUZZ", "");
    saved = DrawAndSave(screens, first);
  }
  // Each saved file is read on its own: the screens it names are looked for in an empty folder, so
  // no other saved file joins it.
  for (size_t n = 0; n < saved.size(); ++n) {
    ScreenList screens;
    screens.folder = FolderText(ScratchFolder() / "none");
    CDataReader reader;
    if (reader.OpenFile(("S" + std::to_string(n)).c_str(), FolderText(first).c_str(), ".HAPX") != kResultOk) std::abort();
    SectionRegistry sections;
    RegisterInterfaceSections(sections, {.screens = &screens});
    reader.sections = &sections;
    ReadDataFileSections(reader, 0);
    const std::vector<std::string> again = DrawAndSave(screens, second);
    if (again.size() != 1 || again[0] != saved[n]) {
      std::fprintf(stderr, "screen %zu reads back otherwise:\n--- saved\n%s\n--- saved again\n%s\n", n, saved[n].c_str(),
                   again.empty() ? "(no screen)" : again[0].c_str());
      std::abort();
    }
  }
  return 0;
}
