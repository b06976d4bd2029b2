// Writes a golden fixture project (tests/scripts/goldenfixtures.cpp) with its sidecar into a
// folder, for desktop checks whose projects need what the builder cannot make (resources).
//
// Usage: kvfixturewriter <fixture> <folder>; writes <folder>/<fixture>.kv45 and its sidecar.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/scriptsession.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <fixture> <folder>\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  fixtureproject project;
  if (!goldenfixture(name, &project)) {
    std::fprintf(stderr, "no fixture %s\n", name.c_str());
    return 1;
  }
  scriptsession session("");
  const std::string filename = name + ".kv45";
  if (!session.ready() || session.writeproject(project, filename) != noErr) {
    std::fprintf(stderr, "the fixture %s could not be written\n", name.c_str());
    return 1;
  }
  namespace fs = std::filesystem;
  std::error_code error;
  for (const std::string& file : {filename, "._" + filename}) {
    const fs::path from = fs::path(session.folder()) / file;
    if (fs::exists(from)) fs::copy_file(from, fs::path(argv[2]) / file, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "%s could not be copied: %s\n", file.c_str(), error.message().c_str());
      return 1;
    }
  }
  return 0;
}
