// A fresh folder for one test, removed with everything in it when the test ends.
#include "tests/support/tempdir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

// The test home when one is set; else TMPDIR when set; else the memory file system when there is
// one, so that runs by hand (the golden driver, the benchmarks) spend no disk flushes on files
// that are removed at the end anyway; else the system's temporary folder.
std::filesystem::path temporaryroot() {
  if (const char* home = std::getenv("KV_TEST_HOME")) return home;
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

TempDir::TempDir() {
  const std::filesystem::path root = temporaryroot();
  std::filesystem::create_directories(root);
  std::string pattern = (root / "kvtest-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
