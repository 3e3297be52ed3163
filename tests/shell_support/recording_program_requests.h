#pragma once
// A double of the program's requests: each request is journaled; a saved game "loads" with the
// result a test sets. Installed for its lifetime, the earlier requests put back after.
#include <string>
#include <vector>

#include "gui/program_requests.h"

class RecordingProgramRequests : public ProgramRequests {
 public:
  RecordingProgramRequests() : previous_(InstalledProgramRequests()) { InstallProgramRequests(*this); }
  ~RecordingProgramRequests() override { InstallProgramRequests(previous_); }
  RecordingProgramRequests(const RecordingProgramRequests&) = delete;
  RecordingProgramRequests& operator=(const RecordingProgramRequests&) = delete;

  void RequestQuit() override { calls.push_back("RequestQuit"); }
  void LeaveGame(bool victory) override { calls.push_back(victory ? "LeaveGame(victory)" : "LeaveGame"); }
  void SaveOptionsFile() override { calls.push_back("SaveOptionsFile"); }
  void ReloadEditorMap() override { calls.push_back("ReloadEditorMap"); }
  void StartMapEditor() override { calls.push_back("StartMapEditor"); }
  ResultCode LoadSavedGame(const std::string& name) override {
    calls.push_back("LoadSavedGame(" + name + ")");
    return loadResult;
  }
  void DownloadUpdate() override { calls.push_back("DownloadUpdate"); }
  void OpenLink(const std::string& link) override { calls.push_back("OpenLink(" + link + ")"); }
  void UseSaveLocation(int location) override { calls.push_back("UseSaveLocation(" + std::to_string(location) + ")"); }

  std::vector<std::string> calls;
  ResultCode loadResult = kResultOk;

 private:
  ProgramRequests& previous_;
};
