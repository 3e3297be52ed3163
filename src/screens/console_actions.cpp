// 1116, the console line (an edit object): its text goes to the controller's console, and the line
// is emptied whatever the command did, so a mistyped line never stays to be sent again.
#include "screens/console_actions.h"

#include <span>
#include <string>

#include "gui/ob_text.h"
#include "screens/game_interface.h"

namespace {

void RunConsoleLine(ActionContext& c) {
  if (c.editObject == nullptr) return;
  const std::string line = c.editObject->GetText();
  c.ui.ExecuteConsoleCommand(line.c_str());
  c.editObject->SetTextAndGet("", true);
}

constexpr BodyEntry kBodies[] = {{1116, RunConsoleLine}};

}  // namespace

std::span<const BodyEntry> ConsoleActions() { return kBodies; }
