#pragma once
// Where the content tools write: the content root named on the command line, else the source
// tree's content/ folder. Files are named by game paths ("GRAPHICS\\CURSORS.PNG"), resolved as the
// game resolves them, so a rerun replaces the same files whatever their case on disk.
#include <filesystem>
#include <string>
#include <string_view>

class ArgbCanvas;

// Makes the content root (argv[1], or the source tree's content/) the current folder, creating it.
// False, with a message on standard error, when that fails.
bool EnterContentRoot(int argc, char** argv);

// The real path of a game path below the current folder, with its folders created. Empty on failure.
std::filesystem::path PrepareOutputFile(std::string_view gamePath);

// Writes a canvas as an ARGB PNG file at a game path. False, with a message, on failure.
bool SavePng(const ArgbCanvas& canvas, std::string_view gamePath);

// Writes a canvas as a colour JPEG at a game path (its alpha dropped). False, with a message, on
// failure.
bool SaveJpeg(const ArgbCanvas& canvas, std::string_view gamePath, int quality);

// Writes a 1 by 1 clear PNG at a game path: the smallest picture the loaders take, for a file the
// program opens but draws nothing from. False, with a message, on failure.
bool SaveBlankPng(std::string_view gamePath);

// Writes a canvas as an uncompressed A8R8G8B8 DDS file, or a text (a ".x" mesh), at a game path.
// False, with a message, on failure.
bool SaveDds(const ArgbCanvas& canvas, std::string_view gamePath);
bool SaveText(const std::string& text, std::string_view gamePath);
