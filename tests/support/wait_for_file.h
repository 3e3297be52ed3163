#pragma once
// Waits for a file that a detached program writes at its own pace and returns its text; empty when
// it did not appear (the wait is generous, for slow and sanitised runs).
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_folder.h"

inline std::string WaitForFile(const std::filesystem::path& file) {
  std::string text;
  for (int i = 0; i < 2000 && (text = TempFolder::Read(file)).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return text;
}
