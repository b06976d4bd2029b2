// Locating a bare name among 1,000 remembered folders, the file being in the last of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "system/locate.h"
#include "values/handlearrays.h"

namespace {

// Fills the global folder list with f0 to f999, then times findfile for a name that exists in f999
// alone. Setup and removal stay outside the timed loop.
void BM_BareNameInTheLastOfAThousandFolders(benchmark::State& state) {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/kvlocatebench.XXXXXX";
  const std::filesystem::path root = mkdtemp(pattern);
  for (int i = 0; i < 1000; ++i) {
    const std::filesystem::path folder = root / ("f" + std::to_string(i));
    std::filesystem::create_directory(folder);
    FSRef ref{};
    Boolean isfolder = false;
    FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder);
    addir(ref.volume, SInt32(ref.node));
    if (i == 999) std::ofstream(folder / "Far.kv45") << "x";
  }
  const char text[] = "Far.kv45";
  // sizeof counts the ending null: 9 - 1 = 8 characters go into the handle, with no terminator.
  Handle path = NewHandle(sizeof text - 1);
  BlockMoveData(text, *path, sizeof text - 1);
  for (auto _ : state) {
    Str255 name;
    SInt16 volume = 0;
    SInt32 folder = 0;
    OSType type = 0, creator = fourcc("TQAx");
    benchmark::DoNotOptimize(findfile(path, name, &volume, &folder, &type, &creator, nullptr));
  }
  DisposeHandle(path);
  // The list is global and the library may call this function several times to settle its
  // iteration count. Clearing it makes each call start again from its own 1,000 folders.
  DisposeHandle(mainglobals.dirlist);
  mainglobals.dirlist = nullptr;
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_BareNameInTheLastOfAThousandFolders)->Unit(benchmark::kMillisecond);

}  // namespace
