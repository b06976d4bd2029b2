// Canonical combining classes and the composed form (NFC) of a character with its combining marks.
#pragma once

#include <string>

// The canonical combining class of a code point: 0 for starters and for unassigned code points.
int CombiningClass(char32_t code);

// Brings a cluster (a character and the combining marks that follow it, each of nonzero class) to
// composed form (NFC): canonical decomposition, canonical order of the marks, canonical composition.
void ComposeCluster(std::u32string* cluster);
