#pragma once
// The updater download: on the player's request the updater program is fetched from the update
// endpoint into the user's temporary folder; the shell starts it once the program has shut down,
// so that it can replace the program's files.
#include <cstddef>
#include <filesystem>
#include <string>

struct CApp;

// The longest updater accepted; a longer answer is refused whole.
inline constexpr size_t kUpdaterMaxBytes = 2'000'000;
inline constexpr char kUpdaterFileName[] = "Vantrell-Kelvane-Updater";
inline constexpr char kUpdaterUserAgent[] = "QME";

// The addresses a download may use: the program allows HTTPS only; tests add local files.
enum class UpdateSources { kHttpsOnly, kHttpsAndLocalFiles };

// The endpoint's base address, "X" and the version code (percent-encoded where it is not a plain
// address character).
std::string UpdateRequestAddress(const CApp& app);
// Where the updater is kept: the user's temporary folder.
std::filesystem::path UpdaterPath();

// Fetches the updater when an update address is configured. A complete answer of 1 to
// kUpdaterMaxBytes bytes is written atomically to UpdaterPath(): on success update flag bit 3 is
// set (and the shell's updater path filled), on a failed write it is cleared; any other failure
// leaves the flag as it was. Returns update flag bit 3 afterwards (1 = an updater waits for exit).
int DownloadUpdate(CApp& app, UpdateSources sources = UpdateSources::kHttpsOnly);
