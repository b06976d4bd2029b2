// The process that keeps a folder busy: one whose working folder or an open file lies in it.
#pragma once

#include <string>
#include <sys/types.h>

// The first process (other than this one) found through /proc/<pid>/cwd and /proc/<pid>/fd/*
// with a path at or below root, with its name from /proc/<pid>/comm; 0 when none is found.
pid_t ProcessUsingFolder(const std::string& root, std::string* name);
