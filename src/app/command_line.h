#pragma once
// The program's command line: switches searched anywhere in the text, in any order.
#include <string>
#include <string_view>
#include <vector>

struct CApp;
class CGuiManager;
class CNetStage;

// The program's arguments as one command-line text, separated by blanks. An argument that holds a
// character that would split or end its field (a blank, ",", ";", "=", "/") is quoted, so that
// `-host "New Game"` from the shell names the session "New Game"; switches ("-" first) and arguments
// that hold a quote or a line break stay as they are (the reader takes an unquoted argument as it
// stands).
std::string CommandLineText(const std::vector<std::string>& arguments);

void ParseCommandLine(std::string_view text, CApp& app, CGuiManager& gui, CNetStage& net);
