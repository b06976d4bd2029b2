#include "tests/support/installedprogram.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

bool ProgramInstalled(const char* program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}
