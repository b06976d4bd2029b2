// The large text the large-field benchmarks load, made at run time rather than checked in.
#pragma once

#include <cstddef>
#include <string>

// At least `bytes` bytes of plain text in lines ending with CR: a manual page's text (bash(1),
// as groff renders it) repeated, or, where the page or the tools are missing, numbered lines of
// words. Only printable ASCII, spaces and CR.
std::string largetext(std::size_t bytes);
