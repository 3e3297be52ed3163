#pragma once
// List fillers' surroundings over a world: an interface controller installed as the program's, a
// panel screen that holds the list boxes, and a row screen their rows and group headers copy.
#include <memory>

#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "shell_support/recording_gui_services.h"
#include "world/world.h"

class ListPanelRig {
 public:
  explicit ListPanelRig(CWorld& world) {
    screens_.host = &gui_;
    gui_.screens = &screens_;
    gui_.services = &out_;
    ui_.gui = &gui_;
    ui_.world = &world;
    screen_ = std::make_unique<CHap>(screens_, "PANEL");
    auto* root = new Cobjects();
    root->rect = {0, 0, 400, 300};
    root->owner.hap = screen_.get();
    screen_->SetRoot(root);
    row_ = std::make_unique<CHap>(screens_, "ROW");
    auto* top = new Cobbox();
    top->rect = {0, 0, 90, 10};
    top->owner.hap = row_.get();
    row_->SetRoot(top);
  }
  // A new list box on the panel, its rows and headers from the row screen.
  Coblistbox& List() {
    std::unique_ptr<Cobjects> made = CreateGuiObject(gui_type::kListBox);
    auto* list = static_cast<Coblistbox*>(screen_->root->AddChild(made.release()));
    list->owner.hap = screen_.get();
    list->flags = 0x200051;
    list->rect = {10, 10, 210, 290};
    list->BuildParts(100, 40);
    list->rowTemplate = row_.get();
    list->headerScreen = row_.get();
    return *list;
  }
  CGameInterface& ui() { return ui_; }
  const CGameInterface& ui() const { return ui_; }

 private:
  ScreenList screens_;
  RecordingGuiServices out_;
  CGuiManager gui_;
  CGameInterface ui_{&screens_};
  GameInterfaceScope installed_{ui_};
  std::unique_ptr<CHap> screen_;
  std::unique_ptr<CHap> row_;
};
