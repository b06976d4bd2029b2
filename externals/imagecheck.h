// Whether bytes are a shared library the engine may load as external code.
#pragma once

#include <cstddef>

// 0 when the bytes are an x86-64 ELF shared object whose headers and dynamic section lie within
// them, that names no search path of its own and needs only libraries found by plain name;
// 231 otherwise.
short imagecheck(const unsigned char* bytes, std::size_t size);
