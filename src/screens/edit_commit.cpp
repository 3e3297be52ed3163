// CHap::OnEditCommit: an edit field's text was committed (Enter, or the field let go of the
// keyboard): the save folder (1264), the address to ask for games (1512), the session's name (1513).
#include <string>

#include "data/game_options.h"
#include "gui/ob_text.h"
#include "gui/platform_object.h"
#include "gui/program_requests.h"
#include "gui/screen.h"
#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/session_calls.h"
#include "world/world.h"

namespace {

constexpr size_t kFolderChars = 253;  // a backslash may follow
constexpr size_t kSessionTextChars = 259;
constexpr char kDefaultSaveFolder[] = "Savegame\\";
constexpr char kDefaultSessionName[] = "New Game";

void CommitSaveFolder(const std::string& text) {
  std::string& folder = App().saveGamePath;
  if (text.empty()) {
    folder = kDefaultSaveFolder;
  } else {
    folder = text.substr(0, kFolderChars);
    if (folder.back() != '\\') folder += '\\';
  }
  if (Options().saveGameLocation == 1) InstalledProgramRequests().UseSaveLocation(1);
}

// The address typed is kept as the last host's and asked at once: a search that went on asking the
// local network would pass over what the player just typed. An empty address asks the local network
// again.
void CommitHostAddress(CNetStage& stage, const std::string& text) {
  if (PendingSessionCall().Busy()) return;  // the network object is the join's meanwhile
  const std::string address = text.substr(0, kSessionTextChars);
  stage.lastHostAddress = address;
  stage.targetHostText = address;
  stage.StopHostEnum();
  const int joinMode = address.empty() ? 0 : 1;
  if (stage.SetupSessionAddresses(joinMode) < 0) DebugTrace("no search for games at \"%s\"\n", address.c_str());
}

void CommitSessionName(CWorld& world, CNetStage& stage, const std::string& text) {
  if (!text.empty() || PendingSessionCall().Busy()) return;
  stage.sessionName = kDefaultSessionName;
  if (stage.connected) SendGameMessage(stage, EncodeSessionSettings(world.sessionSettings), 0, false);
}

}  // namespace

void CHap::OnEditCommit(Cobjects* object) {
  if (object == nullptr || Platform().screenState == kHandlersStopped) return;
  const auto* text = dynamic_cast<const Cobstring*>(object);
  if (text == nullptr) return;
  CGameInterface& ui = GameInterface();
  switch (object->action) {
    case 1264:
      CommitSaveFolder(text->GetText());
      break;
    case 1512:
      CommitHostAddress(ui.Net(), text->GetText());
      break;
    case 1513:
      CommitSessionName(ui.TheWorld(), ui.Net(), text->GetText());
      break;
    default:
      break;
  }
}
