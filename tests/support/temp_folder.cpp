/*
 * Creates a uniquely named folder and deletes it on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <string>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vt-test-XXXXXX").string();
  // mkdtemp writes the name over the X's, hence the mutable string.
  char* made = mkdtemp(pattern.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
