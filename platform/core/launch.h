// Starting another program that outlives the engine.
#pragma once

#include <string>

// Starts the program (a path, or a name looked up along PATH) detached from this process; true
// when it started.
bool LaunchDetached(const std::string& program);
