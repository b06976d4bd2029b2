// Starting another program that outlives the engine.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts the program (a path, or a name looked up along PATH) with those arguments, detached from
// this process, no shell between; true when it started, with its process id in *pid when pid is
// not null.
bool LaunchDetached(const std::string& program, const std::vector<std::string>& arguments = {}, pid_t* pid = nullptr);
