// Shared by the real-window tests that watch days of a saved game (saved_game_days.sh): the script
// run on its own display, the pictures of the loaded game and of the last day, and the game the
// program's quick save wrote afterwards, read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "sim/saved_game_load.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "window_pictures.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace saved_game_days {

struct WatchedDays {
  window_pictures::Picture loaded;  // the game as loaded from the lobby
  window_pictures::Picture last;    // the last day's frame
};

// Plays the saved game `name` in `saves` (made from `before`) for `days` at the speed level `speed`
// ("Fast" or "Fastest"), the output in `out`, then reads the game the program saved into `saved`.
// Check HasFatalFailure() after it.
inline void WatchSavedGameDays(const std::filesystem::path& program, const std::filesystem::path& out,
                               const std::filesystem::path& saves, const char* name, int days, const char* speed,
                               CWorld& before, CWorld& saved, WatchedDays& watched) {
  using namespace window_pictures;
  const ScriptRun run = RunUnderXvfb("saved_game_days.sh", program, out, {std::to_string(days), name, speed});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out / "program.log");
  EXPECT_EQ(TempFolder::Read(out / "exit-status"), "0\n");
  char last[32];
  std::snprintf(last, sizeof last, "day-%02d.xwd", days);
  const std::optional<Picture> loaded = ReadXwd(out / "loaded.xwd");
  const std::optional<Picture> after = ReadXwd(out / last);
  ASSERT_TRUE(loaded && after) << run.log;
  watched.loaded = *loaded;
  watched.last = *after;

  saved.Reset();
  {
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    ASSERT_EQ(LoadSavedGame(saved, name, saves.string() + "/"), kResultOk);
  }
  ASSERT_GT(LoadCurrentTick(saved), LoadCurrentTick(before)) << "the save is the one the test made";
}

}  // namespace saved_game_days
