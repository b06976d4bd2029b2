// The seeds of the documents entry, from textglue's writers (kept apart from the other seeds: the
// toolkit's headers do not mix with the engine's records).
#pragma once

#include <string>
#include <utility>
#include <vector>

// Named seeds: a styled document with a tab, a line break, a second paragraph and a picture, as a
// .docx package, its main document alone, and a web archive.
std::vector<std::pair<std::string, std::string>> documentseeds();
