// Glue libraries: shared objects beside the executable, in its glue folder, that bridge to
// system services; loaded by plain name only.
#pragma once

#include <string_view>

struct GlueLibrary;

// Loads <executable folder>/glue/<name>.so; null when the name is empty, holds "/" or is "." or
// "..", or the library does not load. A library loaded twice is the same one.
GlueLibrary* LoadGlueLibrary(std::string_view name);
