/*
 * Works out folders from environment variables, the password database and the location of the
 * running program. The environment is read again on each call, so a variable changed in between
 * changes the answer. A returned folder need not exist. User paths fall back step by step, down to
 * the temporary folder when no home can be found.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kGameName = "Vantrell Kelvane";

// An environment variable that holds an absolute path (the XDG rules ignore relative ones).
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty and relative values all count as absent, so the caller's fallback applies.
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

fs::path HomeFolder() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also returns 0, with `found` left null. The entry's strings live in
  // `buffer`, so the path is built before that goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return fs::path(found->pw_dir);
  }
  return TemporaryFolder();
}

bool HoldsContent(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(ResolvePath("INI", folder), error);
}

}  // namespace

fs::path ProgramFolder() {
  std::error_code error;
  // With an error code, a failed read falls back to the current folder instead of throwing.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) return program.parent_path();
  return fs::current_path(error);
}

fs::path ContentRoot() {
  const fs::path programFolder = ProgramFolder();
  // For /usr/bin/vantrell this tries /usr/bin, then /usr/share/vantrell.
  if (HoldsContent(programFolder)) return programFolder;
  // Installed as <prefix>/bin/vantrell with the content in <prefix>/share/vantrell.
  const fs::path shared = programFolder.parent_path() / "share" / "vantrell";
  if (HoldsContent(shared)) return shared;
  return fs::path(VT_SOURCE_CONTENT_DIR);
}

fs::path UserDataHome() {
  if (auto data = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *data;
  return HomeFolder() / ".local" / "share";
}

fs::path UserGameFolder() { return UserDataHome() / kGameName; }

fs::path UserConfigFolder() {
  if (auto config = AbsoluteFromEnvironment("XDG_CONFIG_HOME")) return *config / kGameName;
  return HomeFolder() / ".config" / kGameName;
}

fs::path MachineConfigFolder() {
  if (auto configured = AbsoluteFromEnvironment("VT_MACHINE_CONFIG_DIR")) return *configured;
  return fs::path("/etc/xdg") / kGameName;
}

fs::path TemporaryFolder() {
  const char* configured = std::getenv("TMPDIR");
  // Unlike the XDG variables, a relative value is accepted here.
  if (configured != nullptr && configured[0] != '\0') return fs::path(configured);
  return fs::path("/tmp");
}

}  // namespace platform
