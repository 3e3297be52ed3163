#pragma once
// The seeds of the fuzz targets of the interface's own files and of what a player's machine receives
// or is started with, made by the program's own writers: <folder>/font_list, interface_tables,
// settings, news and command_line. Every run gives the same bytes.
#include <filesystem>

void WriteInterfaceSeeds(const std::filesystem::path& folder);
