/*
 * Collects the host name and the IPv4 addresses of the network interfaces as text. Whatever cannot
 * be read is left empty.
 */
#include "net/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>

namespace {
constexpr size_t kMaxAddresses = 6;
}

LocalAddresses ReadLocalAddresses() {
  LocalAddresses result;
  char name[256] = {};
  // The zeroed buffer and the size one short keep the name terminated even if it is cut.
  if (gethostname(name, sizeof name - 1) == 0) result.hostName = name;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return result;
  std::vector<std::string> loopback;
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    const uint32_t host = ntohl(address->sin_addr.s_addr);
    char text[20];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", host >> 24, (host >> 16) & 0xFF, (host >> 8) & 0xFF, host & 0xFF);
    ((host >> 24) == 127 ? loopback : result.addresses).push_back(text);
  }
  freeifaddrs(interfaces);
  result.addresses.insert(result.addresses.end(), loopback.begin(), loopback.end());
  // Loopback addresses were appended last, so they are the first to be cut.
  if (result.addresses.size() > kMaxAddresses) result.addresses.resize(kMaxAddresses);
  return result;
}
