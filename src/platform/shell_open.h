#pragma once
// Opens a link or starts a program the way the desktop does ("xdg-open" for links).
#include <string>

namespace platform {

// Opens a web link with the desktop's handler; false when it could not be started.
bool OpenLink(const std::string& url);
// Starts a program file (made executable first), detached from this process.
bool StartProgram(const std::string& path);

}  // namespace platform
