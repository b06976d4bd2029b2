#include "bench/largetext.h"

#include <cstdio>

namespace {

// The rendered manual page, empty where it cannot be made.
std::string manualtext() {
  FILE* pipe = popen("zcat /usr/share/man/man1/bash.1.gz 2>/dev/null | groff -man -Tutf8 -P-c 2>/dev/null | col -b", "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[65536];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
  pclose(pipe);
  // The page's own line ends become the engine's; any other byte outside printable ASCII a space.
  for (char& c : text) {
    if (c == '\n') c = '\r';
    else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = ' ';
  }
  return text;
}

std::string wordlines() {
  std::string text;
  for (int line = 1; line <= 1000; ++line)
    text += "line " + std::to_string(line) + " of the words that stand in for a manual page\r";
  return text;
}

}  // namespace

std::string largetext(std::size_t bytes) {
  std::string piece = manualtext();
  if (piece.size() < 4096) piece = wordlines();
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}
