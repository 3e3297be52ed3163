/*
 * Loads the files of the screen folder one by one, so that loading runs the translation over their
 * texts, and logs each outcome; a screen that fails is not counted and the rest still follow.
 */
#include "gui/translation_check.h"

#include <string>

#include "gui/hap_files.h"
#include "gui/screen_list.h"
#include "platform/files.h"
#include "platform/session_log.h"

namespace {
constexpr std::string_view kScreenExtension = ".HAPX";
}  // namespace

int LoadAllScreensForTranslationCheck(ScreenList& screens) {
  if (!screens.Translating()) {
    SessionLog().LogLine("No screen translation table: no screens checked\n");
    return 0;
  }
  int loaded = 0;
  for (const std::string& file : platform::ListFiles(platform::ResolvePath(screens.Folder()), "*.HAPX")) {
    // "MAIN.HAPX" becomes "MAIN". The pattern above lets through no name shorter than the
    // extension, so the subtraction cannot wrap.
    const std::string name = file.substr(0, file.size() - kScreenExtension.size());
    const bool ok = LoadHapFile(screens, name, std::string()) != nullptr;
    SessionLog().LogLine("Screen %s: %s\n", name.c_str(), ok ? "checked" : "not loaded");
    if (ok) ++loaded;
  }
  return loaded;
}
