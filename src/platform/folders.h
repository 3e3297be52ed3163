#pragma once
// The folders the program reads and writes.
#include <filesystem>

namespace platform {

// The folder of the running program file.
std::filesystem::path ProgramFolder();

// The content root: the program's folder when it holds "INI", else the installed share folder
// (<prefix>/share/vantrell) when it holds "INI", else the source tree's content folder.
std::filesystem::path ContentRoot();

// Where the user's documents live: $XDG_DATA_HOME, else ~/.local/share. The game folder
// ("My Games\\Vantrell Kelvane\\" in the game's own words) is "Vantrell Kelvane" below it.
std::filesystem::path UserDataHome();
std::filesystem::path UserGameFolder();

// Where the settings store keeps the user's values: $XDG_CONFIG_HOME/Vantrell Kelvane
// (else ~/.config/Vantrell Kelvane).
std::filesystem::path UserConfigFolder();

// The machine-wide settings folder (read only): /etc/xdg/Vantrell Kelvane, or $VT_MACHINE_CONFIG_DIR.
std::filesystem::path MachineConfigFolder();

// The folder for temporary files ($TMPDIR, else /tmp).
std::filesystem::path TemporaryFolder();

}  // namespace platform
