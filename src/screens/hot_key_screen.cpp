#include "screens/hot_key_screen.h"

#include "data/data_reader.h"
#include "gui/screen_list.h"

namespace {

// Actions that read the object's text themselves instead of opening the screens it names.
bool ReadsItsOwnText(int32_t action) { return action == 12 || action == 16 || action == 55 || action == 1261; }

}  // namespace

void CHotKeyScreen::OnObjectAction(Cobjects* object) {
  if (object == nullptr || object->type == gui_type::kListBox || ReadsItsOwnText(object->action)) return;
  if ((object->runtimeFlags & runtime_flags::kOwnsUserText) == 0 || object->udefxp.empty()) return;
  CDataReader reader;
  reader.OpenText(object->udefxp);
  // Each field moves the cursor on; the bound only guards against a reader that stops moving.
  for (size_t field = 0; field <= object->udefxp.size() && !reader.endOfData; ++field) {
    const std::optional<std::string> name = reader.ReadString(nullptr, false);
    if (!name || name->empty()) continue;
    CHap* screen = FindHap(List(), *name);
    if (screen != nullptr && screen->root != nullptr) screen->Open(object->udef, nullptr);
  }
}

CHotKeyScreen& ProgramHotKeyScreen() {
  // Never destroyed, like the program's screen list it lives on.
  static CHotKeyScreen* const screen = new CHotKeyScreen(Screens());
  return *screen;
}
