// External code in memory made into a loaded library: a private copy each time, never a file
// named by a project, a bundle or a resource.
#pragma once

#include <cstddef>

#include "externals/coderecords.h"

struct libraryimage {
  void* module = nullptr;  // the dynamic linker's handle
  int descriptor = -1;     // the sealed memory file it was loaded from
  externalentry entry = nullptr;
};

// Loads the bytes: 0; 37 when no memory file can be made; 231 when they are no library the
// engine accepts; 232 when the linker refuses them or they were built for another interface
// version; 233 without kvx_main; 234 when kvx_main has no address. Nothing stays loaded on error.
short openlibrary(const unsigned char* bytes, std::size_t size, const char* name, libraryimage* image);
// Unloads it; the memory file is closed only once the linker no longer holds the library, since
// the linker knows a library by its file and would hand an old one back for a reused number.
void closelibrary(libraryimage* image);
