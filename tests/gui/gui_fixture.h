#pragma once
// A GUI manager of its own with recording services and a screen list of its own, and screens made
// in code for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "shell_support/recording_gui_services.h"
#include "recording_screen.h"

class GuiFixture : public testing::Test {
 protected:
  GuiFixture() {
    list.host = &gui;
    gui.screens = &list;
    gui.services = &out;
    gui.ShowRoot(gui.menuRoot);
  }

  // A screen named `name` whose root (named after it) is `width` by `height`, owned by the screen.
  RecordingScreen& AddScreen(const std::string& name, uint32_t hapFlags = 0, int width = 200, int height = 100,
                             uint16_t rootType = gui_type::kNull) {
    auto screen = std::make_unique<RecordingScreen>(list, name);
    Cobjects* root = NamedObject(name.c_str(), {0, 0, width, height});
    root->type = rootType;
    screen->SetRoot(root);
    root->owner.hap = screen.get();
    screen->hapFlags = hapFlags;
    screens.push_back(std::move(screen));
    return *screens.back();
  }

  ScreenList list;
  RecordingGuiServices out;
  CGuiManager gui;
  std::vector<std::unique_ptr<RecordingScreen>> screens;
};
