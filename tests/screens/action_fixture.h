#pragma once
// What the tests of the action families share: the screen harness with the program's requests
// journaled, the player's options, the machine settings and the tips put back after each test, and
// one object per fresh panel, activated as its click reports it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/game_options.h"
#include "gui/gui_object.h"
#include "gui/interface_tables.h"
#include "platform/app_settings.h"
#include "shell_support/recording_program_requests.h"
#include "shell_support/screen_harness.h"

class ActionTest : public ::testing::Test {
 protected:
  // A row of a family's table: the object clicked (its action, binding bytes, "obUdef" and text),
  // whether it is checked and its value, what the test arranges first and what it then finds.
  struct Case {
    const char* what;
    FixtureObject object;
    bool checked = false;
    std::optional<int32_t> value;
    std::function<void()> before;
    std::function<void()> expect;
  };

  ActionTest() : savedOptions_(Options()), savedApp_(App()), savedTips_(UiTables().tipsOfDay) {}
  ~ActionTest() override {
    Options() = savedOptions_;
    App() = savedApp_;
    UiTables().tipsOfDay = savedTips_;
  }

  // Object "O" on a fresh panel opened with `param`, checked and valued as asked, not yet acted on.
  Cobjects& Place(FixtureObject object, bool checked = false, std::optional<int32_t> value = {},
                  const BindingValue& param = BindingValue::Number(0)) {
    object.name = "O";
    last = "T_ACTION_" + std::to_string(++screens_);
    h.Write({.name = last, .objects = {object}});
    h.Open(last, param);
    Cobjects& placed = h.Object(last, "O");
    if (checked) placed.state |= object_state::kOn;
    if (value) {
      placed.flags |= object_flags::kGroup;
      placed.groupValue = *value;
    }
    return placed;
  }
  // Its action runs, as a click on it reports it.
  static void Run(Cobjects& object) { object.Owner()->OnObjectAction(&object); }
  Cobjects& Act(const FixtureObject& object, bool checked = false, std::optional<int32_t> value = {},
                const BindingValue& param = BindingValue::Number(0)) {
    Cobjects& placed = Place(object, checked, value, param);
    Run(placed);
    return placed;
  }

  // Runs each case on its own object; every action asks for the refresh.
  void RunTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "action " << c.object.action << ": " << c.what);
      if (c.before) c.before();
      requests.calls.clear();
      h.TakeRefresh();
      Act(c.object, c.checked, c.value);
      c.expect();
      EXPECT_TRUE(h.TakeRefresh());
    }
  }

  ScreenHarness h;
  RecordingProgramRequests requests;
  std::string last;  // the panel of the object placed last

 private:
  GameOptions savedOptions_;
  CApp savedApp_;
  std::vector<TipOfDayRow> savedTips_;
  int screens_ = 0;
};
