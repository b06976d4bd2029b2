// Glue libraries: shared objects beside the executable, in its glue folder, that bridge to
// system services; loaded by plain name only.
#pragma once

#include <string>
#include <string_view>

struct GlueLibrary;

// The folder of the glue libraries: $KV_GLUE_DIR when set (an empty value names no folder, so
// nothing loads), else <executable folder>/glue.
std::string GlueLibraryFolder();
// Loads <glue folder>/<name>.so, a name ending in ".bundle" standing for the library of its stem;
// null when the name is empty, holds "/" or is "." or "..", or the library does not load. A
// library loaded twice is the same one; a library is never unloaded.
GlueLibrary* LoadGlueLibrary(std::string_view name);
// The address of the library's export of that name, or null.
void* GlueLibrarySymbol(GlueLibrary* library, const char* name);
