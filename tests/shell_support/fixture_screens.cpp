/*
 * Builds a temporary screen tree from a description and saves it with the program's writer.
 * Objects are made in list order and each is hung under the root or a named object already in the
 * tree, so a parent must be listed before its children.
 */
#include "shell_support/fixture_screens.h"

#include <memory>
#include <stdexcept>

#include "gui/gui_object_factory.h"
#include "gui/hap_files.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

ResultCode WriteFixtureScreen(const std::string& folder, const FixtureScreen& fixture) {
  ScreenList scratch;
  CHap screen(scratch, fixture.name);
  screen.hapFlags = fixture.popupMenu ? hap_flags::kPopupMenu : 0;
  screen.defaultParHap = fixture.defaultScreen;
  screen.defaultParOb = fixture.defaultObject;
  std::unique_ptr<Cobjects> root = CreateGuiObject(gui_type::kBox);
  root->name = "ROOT";
  root->rect = {0, 0, 400, 300};
  root->udef = fixture.rootValue;
  root->owner.hap = &screen;
  screen.SetRoot(root.release());

  int32_t top = 10;
  for (const FixtureObject& spec : fixture.objects) {
    Cobjects* parent = spec.parent.empty() ? screen.root : screen.root->FindByName(spec.parent, kUnlimitedDepth);
    if (parent == nullptr) throw std::invalid_argument("fixture object " + spec.name + ": no parent " + spec.parent);
    std::unique_ptr<Cobjects> made = CreateGuiObject(spec.type);
    made->name = spec.name;
    made->action = spec.action;
    made->udefxc = spec.bindings;
    made->udef = spec.value;
    made->SetUserText(spec.userText);
    made->flags = spec.flags;
    made->state = spec.state;
    made->data = spec.display;
    // Only a Cobstring has a length to set; for other types textLength is ignored.
    if (auto* text = dynamic_cast<Cobstring*>(made.get())) text->text.length = spec.textLength;
    const int32_t height = spec.type == gui_type::kListBox ? 100 : 16;
    // top runs on through nested objects too: a first box spans 10 to 26 and the next starts at
    // 30, but after a list box (10 to 110) it starts at 114.
    made->rect = {10, top, 110, top + height};
    top += height + 4;
    made->owner.hap = &screen;
    parent->AddChild(made.release());
  }
  return SaveHapFile(screen, fixture.name, folder);
}
