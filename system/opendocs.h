// The documents the system hands the engine to open (at launch, and later by the open-documents
// event): each opened at card 1 of its window 1, whatever became of the others.
#pragma once

#include "platform/core/files/catalog.h"

// Opens each file; every error is remembered and the next file tried. When no window is open
// afterwards the start-up error of the last error ends the engine. The last error, 0 when the last
// file opened.
short opendocs(const FSRef* files, int count);
// The same for POSIX paths in the system's bytes (relative ones from the current folder), as
// start-up has them from the command line: a path that names no file is that file's error. Each
// failure is named on standard error when a window opened all the same, and before the main loop
// runs noted as the run's exit status.
short opendocpaths(const char* const* paths, int count);
// Fills start-up's entry for the documents of the launch.
void installopendocs();
