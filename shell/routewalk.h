// The route walk: which routes of the engine are still empty once the program filled them,
// leaving out the entries listed as optional with their reason.
#pragma once

#include <string>
#include <vector>

// "<table>.<entry>" (or the single route's name) for each empty route that must be filled.
std::vector<std::string> emptyengineroutes();
