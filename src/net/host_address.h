#pragma once
// A host's address as a player types it: a name or an IPv4 address, optionally followed by ":" and
// the port the host plays on ("192.168.1.20:6073"), for a host that does not use the session's port.
#include <cstdint>
#include <string>
#include <string_view>

struct HostAddress {
  std::string host;
  uint16_t port = 0;
};

// The host and its port; without a port (or with one outside 1..65535, or for a text with more than
// one ":", such as an IPv6 address) the whole text and `defaultPort`.
HostAddress SplitHostAddress(std::string_view text, uint16_t defaultPort);
