#pragma once
// The program shell: the fixed orders in which the process comes up and goes down, the main loop
// and the window procedure.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result_codes.h"
#include "platform/window_messages.h"

struct CApp;
class ShellServices;

inline constexpr char kProgramTitle[] = "Vantrell Kelvane";
inline constexpr char kSettingsKeyPath[] = "Software\\Quenmoor\\Vantrell Kelvane";
// The application identity; every peer of a multiplayer game uses the same value.
inline constexpr std::array<uint8_t, 16> kApplicationGuid = {0xdd, 0x93, 0xee, 0xdd, 0xdf, 0xea, 0x6a, 0x49,
                                                             0x98, 0xf8, 0x44, 0xb3, 0xe3, 0xb3, 0xcb, 0x7f};
inline constexpr uint32_t kInterfaceTimerId = 1;
inline constexpr uint32_t kInterfaceTimerMs = 250;
inline constexpr uint32_t kUpdateFlagStartUpdater = 1u << 3;

// Process-wide state of the shell.
struct ShellState {
  int osVersion = 0;           // major x 10 + minor
  std::string userGameFolder;  // ends with a separator
  std::string saveFolder;
  std::string updaterPath;  // the downloaded updater, started after exit
};
ShellState& Shell();

// The entry point: returns the quit message's code, or the failure code of an initialisation that
// failed (the graphics device could not be created): then nothing is shut down and nothing is saved.
int WinMain(ShellServices& services, std::string_view commandLine);
ResultCode InitApplication(CApp& app, ShellServices& services);
// The tables the start-up reads after the options file: variables, styles, hot keys and the
// interface's texts and tips.
void LoadStartUpTables(ShellServices& services);
void StartAfterInit(ShellServices& services);
void ShutdownApplication(CApp& app, ShellServices& services);
void RequestQuit(ShellServices& services);
void StartGameShell(ShellServices& services);
void StartMapEditor(ShellServices& services);
// The map editor's scenario loaded afresh: the editor's session threads end, the interface forgets
// what it had selected in the old map, the scenario is read again and the session starts again.
void ReloadMapEditor(ShellServices& services);
// The save folder by "savegameloc:": 1 the "SaveGame Path" setting, otherwise "Savegame\\" in the
// user's game folder, which is created when missing.
void UseSaveLocation(const CApp& app, ShellServices& services, int location);

// Runs the window thread's loop until the quit message; returns its code.
int RunMainLoop(ShellServices& services);
int64_t MainWndProc(ShellServices& services, const WindowMessage& message);
