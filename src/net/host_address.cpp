/*
 * Splits "host:port" text, and falls back to the whole text with the default port when there is no
 * single colon after a host name or the port is unusable.
 */
#include "net/host_address.h"

#include <algorithm>
#include <charconv>

HostAddress SplitHostAddress(std::string_view text, uint16_t defaultPort) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || text.find(':', colon + 1) != std::string_view::npos)
    return {std::string(text), defaultPort};
  const std::string_view digits = text.substr(colon + 1);
  uint32_t port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // The number must fill all of the digits: "a:80" gives port 80, while "a:80x" and "a:70000" come
  // back whole with the default port.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535)
    return {std::string(text), defaultPort};
  return {std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}
