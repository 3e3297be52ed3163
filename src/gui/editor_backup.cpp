/*
 * Names and writes the editor's map backups and handles leaving the editor. The quit path goes
 * through WriteEditorBackup, which picks the manager's hook or the program's own world. A failed
 * write is traced there and not reported back, so it does not hold up the quit request.
 */
#include "gui/editor_backup.h"

#include "gui/gui_manager.h"
#include "gui/program_requests.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "platform/folders.h"
#include "sim/game_files.h"
#include "world/mapx_file.h"
#include "world/world_instance.h"

// Joining an empty last part makes the path end in a separator.
std::string EditorBackupFolder() { return (platform::UserGameFolder() / "MAPS" / "").string(); }

ResultCode WriteEditorMapBackup(CWorld& world, std::string_view name, bool structures) {
  const std::string folder = EditorBackupFolder();
  const std::string backup(name);
  const ResultCode result = structures ? WriteMapAndStructures(world, backup, folder)
                                       : WriteMapxFile(world, backup, platform::kInvalidFile, folder);
  if (result < 0) DebugTrace("the map backup \"%s\" failed\n", backup.c_str());
  return result;
}

void WriteEditorBackup(CGuiManager& gui, const std::string& name) {
  if (!gui.writeMapBackup) {
    WriteEditorMapBackup(World(), name, true);
    return;
  }
  if (gui.writeMapBackup(name.c_str()) < 0) DebugTrace("the map backup \"%s\" failed\n", name.c_str());
}

// The name follows with no separator: a map called Alps gives AUTOSAVEAlps.
std::string EditorAutoSaveName(CWorld& world) { return "BACKUPS\\AUTOSAVE" + world.mapInfo.MapName(); }

void QuitEditorWithBackup(CGuiManager& gui) {
  if (!App().Flag(settings_bits::kMapeditNoAutoBackup)) WriteEditorBackup(gui, "BACKUPS\\AUTOBACKUPQ");
  InstalledProgramRequests().RequestQuit();
}
