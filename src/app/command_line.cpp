#include "app/command_line.h"

#include <optional>
#include <string>

#include "platform/app_settings.h"
#include "data/data_reader.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"

namespace {

constexpr size_t kMaxSessionText = 259;
constexpr size_t kMaxPlayerName = 15;

// Moves the reader to the field after the switch. The switch may stand anywhere: it is compared as
// a prefix of every field. The search is raw: an argument holding a line break and "#include" is
// text to the program, never a directive.
bool FindSwitch(CDataReader& reader, const char* name) {
  return reader.FindKey(name, false, false, true) != nullptr;
}

// The text argument after a switch. A following field that is itself a switch ("-" and a letter)
// means the argument was left out: "-host -player Bob" names no session "-player".
std::string TextArgument(CDataReader& reader, size_t maxChars) {
  const char* at = reader.cursor;
  if (at && at[0] == '-' && ((at[1] >= 'a' && at[1] <= 'z') || (at[1] >= 'A' && at[1] <= 'Z'))) return {};
  std::optional<std::string> text = reader.ReadString(nullptr, true);
  if (!text) return {};
  return text->substr(0, maxChars);
}

bool NeedsQuotes(const std::string& argument) {
  if (!argument.empty() && argument[0] == '-') return false;
  if (argument.find_first_of("\"\r\n") != std::string::npos) return false;
  return argument.empty() || argument.find_first_of(" \t,;=/") != std::string::npos;
}

}  // namespace

std::string CommandLineText(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    text += NeedsQuotes(argument) ? '"' + argument + '"' : argument;
  }
  return text;
}

void ParseCommandLine(std::string_view text, CApp& app, CGuiManager& gui, CNetStage& net) {
  if (text.find_first_not_of(" \t\r\n,;=") == std::string_view::npos) return;
  CDataReader reader;
  reader.OpenText(text);

  if (FindSwitch(reader, "-host")) {
    net.sessionName = TextArgument(reader, kMaxSessionText);
    gui.networkRole = 1;
  }
  if (FindSwitch(reader, "-client")) {
    std::string address = TextArgument(reader, kMaxSessionText);
    if (!address.empty()) {
      net.lastHostAddress = address;
      net.connectAddress = address;
    }
    gui.networkRole = 2;
  }
  if (FindSwitch(reader, "-player")) net.playerName = TextArgument(reader, kMaxPlayerName);
  if (FindSwitch(reader, "-port")) net.port = static_cast<uint32_t>(reader.ReadInt(static_cast<int32_t>(net.port)));
  if (FindSwitch(reader, "-maxplayers")) reader.ReadInt(0);
  if (FindSwitch(reader, "-pw")) reader.ReadString(nullptr, true);
  if (FindSwitch(reader, "-mapedit")) gui.mapEditorFlag = 1;
  if (FindSwitch(reader, "-tcheck")) gui.translationCheckFlag = 1;
  if (FindSwitch(reader, "-logon")) gui.loggingFlag = 1;
  if (FindSwitch(reader, "-window")) {
    app.SetFlag(settings_bits::kUseWindowed, true);
    app.displayWidth = 1024;
    app.displayHeight = 768;
  }
  if (FindSwitch(reader, "-fullscreen")) {
    app.SetFlag(settings_bits::kUseWindowed, false);
    app.displayWidth = 0;
    app.displayHeight = 0;
  }
}
