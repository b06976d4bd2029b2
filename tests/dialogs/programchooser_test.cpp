// The program chooser's listing: dotted-quad hosts only, remote program paths unescaped to Mac
// Roman, this machine's programs for an empty address.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/programchooser.h"
#include "platform/core/localaddress.h"
#include "platform/core/processlist.h"

namespace {

TEST(ProgramChooser, OnlyDottedQuadHostsAreUsable) {
  struct { const char* url; std::optional<std::string> host; } cases[] = {
      {"eppc://10.0.0.1", "10.0.0.1"},        {"EPPC://192.168.1.20/Finder", "192.168.1.20"},
      {"eppc://10.0.0.1:3031/x", "10.0.0.1"}, {"eppc://host.example/x", std::nullopt},
      {"eppc://256.0.0.1", std::nullopt},     {"eppc://1.2.3", std::nullopt},
      {"eppc://1.2.3.4.5", std::nullopt},     {"eppc://1..3.4", std::nullopt},
      {"10.0.0.1", std::nullopt},             {"eppc://", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dottedquadhost(c.url), c.host) << c.url;
}

TEST(ProgramChooser, RemotePathsAreUnescapedToMacRoman) {
  EXPECT_EQ(programrow("Text%20Edit"), "Text Edit");
  EXPECT_EQ(programrow("Caf%C3%A9"), std::string("Caf\x8E"));
  EXPECT_EQ(programrow("%E2%98%83"), std::nullopt);  // a snowman has no Mac Roman form
  EXPECT_EQ(programrow(std::string(300, 'a'))->size(), 255u);
}

TEST(ProgramChooser, AHostNameListsNothingAndLeavesTheAddress) {
  std::vector<std::string> rows{"stale"};
  std::string address = "host.example";
  EXPECT_EQ(populateprocesslist(&rows, &address, "10.0.0.2"), 2);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(address, "host.example");
}

// The rows come from the platform's process list, the one the event targets use: our own program is
// there, no kernel thread is.
TEST(ProgramChooser, AnEmptyAddressListsThisMachinesPrograms) {
  std::vector<std::string> rows;
  std::string address;
  EXPECT_EQ(populateprocesslist(&rows, &address, LocalIPv4Address()), 0);
  EXPECT_FALSE(rows.empty());
  EXPECT_NE(std::find(rows.begin(), rows.end(), processname(UInt32(getpid()))), rows.end());
  for (const std::string& row : rows) {
    EXPECT_NE(row.rfind("kworker", 0), 0u) << row;
    EXPECT_NE(row, "kthreadd");
  }
}

TEST(LocalAddress, TheDefaultRoutesInterface) {
  const char* routes =
      "Iface\tDestination\tGateway \tFlags\n"
      "eth1\t0000A8C0\t00000000\t0001\n"
      "eth0\t00000000\t0100A8C0\t0003\n";
  EXPECT_EQ(DefaultRouteInterface(routes), "eth0");
  EXPECT_EQ(DefaultRouteInterface("Iface\tDestination\n"), "");
}

}  // namespace
