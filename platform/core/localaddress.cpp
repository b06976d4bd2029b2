// This machine's IPv4 address from getifaddrs and the default route.
#include "platform/core/localaddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>
#include <fstream>
#include <sstream>

// Picks the IPv4 address of the interface that carries the default route, else the first usable
// one. LocalIPv4Address passes the kernel's route table to DefaultRouteInterface as text, then
// matches the name it returns against the interfaces from getifaddrs.
std::string DefaultRouteInterface(std::string_view routes) {
  std::istringstream lines{std::string(routes)};
  std::string line;
  std::getline(lines, line);  // the column names
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, destination;
    // The destination is a hexadecimal address, all zeros for the default route; the first such
    // line wins.
    if (fields >> name >> destination && destination == "00000000") return name;
  }
  return {};
}

std::string LocalIPv4Address() {
  std::ifstream file("/proc/net/route");
  std::stringstream routes;
  routes << file.rdbuf();
  // Empty when the table can't be read or has no default route, which leaves the choice to
  // fallback.
  const std::string preferred = DefaultRouteInterface(routes.str());
  ifaddrs* all = nullptr;
  if (getifaddrs(&all) != 0) return {};
  std::string found, fallback;
  for (const ifaddrs* a = all; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_UP) == 0 ||
        (a->ifa_flags & IFF_LOOPBACK) != 0)
      continue;
    std::array<char, INET_ADDRSTRLEN> text{};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size()) == nullptr) continue;
    if (preferred == a->ifa_name && found.empty()) found = text.data();
    if (fallback.empty()) fallback = text.data();
  }
  // Both results are copies, so the list can go before they are returned.
  freeifaddrs(all);
  return found.empty() ? fallback : found;
}
