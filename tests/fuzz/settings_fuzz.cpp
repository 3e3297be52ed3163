// The settings store's files from outside (the user's and the machine's key): read by the program's
// settings load, then opened, written back and opened again: a key that opens must write a file
// that opens whole and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app_settings.h"
#include "fuzz_input.h"
#include "platform/folders.h"
#include "platform/settings_store.h"

namespace {

constexpr const char* kKeyPath = "Software\\Fuzz\\Settings";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_CONFIG_HOME", (ScratchFolder() / "config").c_str(), 1);
  setenv("VT_MACHINE_CONFIG_DIR", (ScratchFolder() / "machine").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path user = platform::SettingsKey::FileFor(platform::UserConfigFolder(), kKeyPath);
  const fs::path machine = platform::SettingsKey::FileFor(platform::MachineConfigFolder(), kKeyPath);
  for (const fs::path& file : {user, machine}) {
    fs::create_directories(file.parent_path());
    WriteInputFile(file, data, size);
  }
  CApp app;
  app.LoadSettings(kKeyPath);

  platform::SettingsKey key;
  if (!key.Open(user)) return 0;
  if (!key.Flush()) std::abort();
  const std::string written = ReadFileText(user);
  platform::SettingsKey again;
  if (!again.Open(user) || again.Damaged() || !again.Flush() || ReadFileText(user) != written) {
    std::fprintf(stderr, "the written settings do not read back as written:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
