#pragma once
// The content's files open by game paths relative to the current folder, as they do in the program
// after start-up: a target that reads the content runs in the content folder, and fails at once when
// the content is not there instead of reading nothing for every input. The paths its command line
// names (corpus folders, inputs, the artifact prefix) are made absolute first, so they keep naming
// what they named, and crash inputs still go to the folder it started in, never into the content.
// Called from LLVMFuzzerInitialize, which may rewrite the arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/folders.h"

// The argument with its path made absolute: an input or folder, or a flag's value that names a path.
inline std::string WithAbsolutePath(std::string_view argument) {
  namespace fs = std::filesystem;
  if (!argument.starts_with('-')) return fs::absolute(argument).string();
  for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file=",
                                "-features_dir=", "-stop_file=", "-mutation_graph_file="}) {
    if (argument.starts_with(flag)) return std::string(flag) + fs::absolute(argument.substr(flag.size())).string();
  }
  return std::string(argument);
}

inline void RunInContentFolder(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  bool artifactsPlaced = false;
  for (int i = 0; i < *argc; ++i) {
    arguments.push_back(i == 0 ? (*argv)[0] : WithAbsolutePath((*argv)[i]));
    const std::string_view argument = arguments.back();
    artifactsPlaced |= argument.starts_with("-artifact_prefix=") || argument.starts_with("-exact_artifact_path=");
  }
  if (!artifactsPlaced) arguments.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
  *argc = static_cast<int>(arguments.size());
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();

  std::error_code error;
  std::filesystem::current_path(platform::ContentRoot(), error);
  if (error) {
    std::fprintf(stderr, "cannot enter the content folder %s: %s\n", platform::ContentRoot().c_str(),
                 error.message().c_str());
    std::abort();
  }
}

// Ends the run when a content file the target needs was not read.
inline void RequireContent(bool read, const char* what) {
  if (read) return;
  std::fprintf(stderr, "the content's %s could not be read from %s\n", what, std::filesystem::current_path().c_str());
  std::abort();
}
