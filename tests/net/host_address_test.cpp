/*
 * Checks how SplitHostAddress divides a typed address: each row gives the text and the host and
 * port expected back, and a text whose tail is no usable port must come back whole, colon
 * included, with the default port.
 */
#include "net/host_address.h"

#include <gtest/gtest.h>

namespace host_address_test {

TEST(HostAddress, APortAfterTheHostIsTakenOnlyWhenItIsOne) {
  // Differs from every port typed in the table, so a result of 2302 can only be the fallback.
  constexpr uint16_t kSessionPort = 2302;
  const struct {
    const char* typed;
    const char* host;
    uint16_t port;
  } cases[] = {
      {"127.0.0.1:6073", "127.0.0.1", 6073},
      {"harbour.example:65535", "harbour.example", 65535},
      {"127.0.0.1", "127.0.0.1", kSessionPort},
      {"127.0.0.1:", "127.0.0.1:", kSessionPort},            // no digits
      {"127.0.0.1:0", "127.0.0.1:0", kSessionPort},          // no port
      {"127.0.0.1:65536", "127.0.0.1:65536", kSessionPort},  // past the ports
      {"127.0.0.1:60x", "127.0.0.1:60x", kSessionPort},
      {"127.0.0.1:-1", "127.0.0.1:-1", kSessionPort},
      {"::1", "::1", kSessionPort},  // IPv6: every ":" belongs to the address
      {":6073", ":6073", kSessionPort},
      {"", "", kSessionPort},
  };
  for (const auto& c : cases) {
    const HostAddress address = SplitHostAddress(c.typed, kSessionPort);
    EXPECT_EQ(address.host, c.host) << c.typed;
    EXPECT_EQ(address.port, c.port) << c.typed;
  }
}

}  // namespace host_address_test
