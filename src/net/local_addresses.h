#pragma once
// This machine's name and IPv4 addresses, as the lobby shows them.
#include <string>
#include <vector>

struct LocalAddresses {
  std::string hostName;
  std::vector<std::string> addresses;  // "a.b.c.d", at most six, loopback last
};

LocalAddresses ReadLocalAddresses();
