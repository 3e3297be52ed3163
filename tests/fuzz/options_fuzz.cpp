// The options file from outside: read from the user's game folder, which points at a scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/game_options.h"
#include "fuzz_input.h"
#include "platform/folders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_DATA_HOME", ScratchFolder().c_str(), 1);
  std::filesystem::create_directories(platform::UserGameFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInputFile(platform::UserGameFolder() / "Fuzz.INI", data, size);
  GameOptions options;
  LoadOptionsFile(options, "Fuzz");
  return 0;
}
