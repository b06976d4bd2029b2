// Shared by the text-engine fuzz targets: trapping checks, the GUI application and a current
// world made once, and the soundness of a record's runs and objects.
#pragma once

#include "textengine/txtypes.h"

#include <cstdio>
#include <string>

// Says which check failed before trapping.
inline void fuzzcheck(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at %s:%d\n", file, line);
  __builtin_trap();
}

// Starts the GUI application (ended at exit) and makes a 32-bit world current, once.
void fuzzstartonce(const char* programName);
Handle fuzzhandleof(const std::string& bytes);
// Ascending runs with their sentinels, counts equal to uses, every object on an object character
// and carried by its run; traps otherwise.
void fuzzcheckrecord(TXHandle rec);
