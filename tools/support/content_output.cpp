/*
 * Turns game paths into real files and writes pictures and text to them, reporting failures on
 * standard error. EnterContentRoot has to run first, because it sets the current folder that the
 * later paths lie under. Each save goes through PrepareOutputFile, which creates the folders and
 * hands back an empty path when it cannot, so no writer is called without a place to write.
 */
#include "content_output.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "argb_canvas.h"
#include "gfx/dds_writer.h"
#include "gfx/jpeg_writer.h"
#include "gfx/png_writer.h"
#include "platform/files.h"

bool EnterContentRoot(int argc, char** argv) {
  const std::filesystem::path root =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(VT_SOURCE_CONTENT_DIR);
  std::error_code error;
  // The comma expression changes the folder and then tests the error code, so a failure there
  // gives a message instead of an exception. It is skipped when the folder could not be created.
  if (!platform::CreateFolders(root) || (std::filesystem::current_path(root, error), error)) {
    std::fprintf(stderr, "cannot use the content folder %s\n", root.string().c_str());
    return false;
  }
  return true;
}

std::filesystem::path PrepareOutputFile(std::string_view gamePath) {
  const std::filesystem::path path = platform::ResolvePath(gamePath);
  if (!platform::CreateFolders(path.parent_path())) {
    std::fprintf(stderr, "cannot create the folder of %s\n", path.string().c_str());
    return {};
  }
  return path;
}

bool SavePng(const ArgbCanvas& canvas, std::string_view gamePath) {
  const std::filesystem::path path = PrepareOutputFile(gamePath);
  // PrepareOutputFile has already printed its message, so nothing more is reported here.
  if (path.empty()) return false;
  if (!WritePng(path, canvas.width(), canvas.height(), canvas.pixels())) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

bool SaveJpeg(const ArgbCanvas& canvas, std::string_view gamePath, int quality) {
  const std::filesystem::path path = PrepareOutputFile(gamePath);
  // The empty test comes first and keeps the writer from running. The message below names the game
  // path because the real path may be empty by then.
  if (path.empty() || !WriteJpeg(path, canvas.width(), canvas.height(), canvas.pixels(), quality)) {
    std::fprintf(stderr, "cannot write %s\n", std::string(gamePath).c_str());
    return false;
  }
  return true;
}

bool SaveBlankPng(std::string_view gamePath) { return SavePng(ArgbCanvas(1, 1), gamePath); }

bool SaveDds(const ArgbCanvas& canvas, std::string_view gamePath) {
  const std::filesystem::path path = PrepareOutputFile(gamePath);
  if (path.empty() || !WriteDds(path, canvas.width(), canvas.height(), canvas.pixels())) {
    std::fprintf(stderr, "cannot write %s\n", std::string(gamePath).c_str());
    return false;
  }
  return true;
}

bool SaveText(const std::string& text, std::string_view gamePath) {
  const std::filesystem::path path = PrepareOutputFile(gamePath);
  if (path.empty() || !platform::WriteFileAtomically(path, text)) {
    std::fprintf(stderr, "cannot write %s\n", std::string(gamePath).c_str());
    return false;
  }
  return true;
}
