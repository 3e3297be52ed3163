/*
 * Holds the one pointer through which screens reach the program's request handler. It starts at a
 * stand-by object that does nothing, so callers need no null check.
 */
#include "gui/program_requests.h"

#include <atomic>

namespace {

class NoProgramRequests final : public ProgramRequests {
 public:
  void RequestQuit() override {}
  void LeaveGame(bool) override {}
  void SaveOptionsFile() override {}
  void ReloadEditorMap() override {}
  void StartMapEditor() override {}
  // Reports failure, so a caller does not go on as if a game were loaded.
  ResultCode LoadSavedGame(const std::string&) override { return kResultFail; }
  void DownloadUpdate() override {}
  void OpenLink(const std::string&) override {}
  void UseSaveLocation(int) override {}
};

NoProgramRequests noRequests;
std::atomic<ProgramRequests*> installed{&noRequests};

}  // namespace

ProgramRequests& InstalledProgramRequests() { return *installed.load(std::memory_order_acquire); }

// Only the address is kept, so the object must outlive its use. The release store pairs with the
// acquire load above.
void InstallProgramRequests(ProgramRequests& requests) { installed.store(&requests, std::memory_order_release); }
