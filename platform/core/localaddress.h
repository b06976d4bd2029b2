// This machine's address on the network: the IPv4 address of the interface that holds the default
// route (/proc/net/route), or of the first interface up that is not the loopback.
#pragma once

#include <string>
#include <string_view>

// The interface of the default route (destination 00000000) in the text of /proc/net/route; empty
// when it names none.
std::string DefaultRouteInterface(std::string_view routes);
// The address in dotted decimal; empty when the machine has none.
std::string LocalIPv4Address();
