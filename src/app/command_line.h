#pragma once
// The program's command line: switches searched anywhere in the text, in any order.
#include <string_view>

struct CApp;
class CGuiManager;
class CNetStage;

void ParseCommandLine(std::string_view text, CApp& app, CGuiManager& gui, CNetStage& net);
