// Opening a project of 2,000 resources, half of them code: the store opens and the code directory
// is built from the resource book (every name of a fragment compared with the libraries').
#include <benchmark/benchmark.h>

#include <string>

#include "externals/codelife.h"
#include "externals/projectcode.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/objectcache.h"
#include "store/projectroutes.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

constexpr int kResources = 2000;

void BM_OpenProjectOf2000Resources(benchmark::State& state) {
  const TempDir folder;
  FSRef ref{};
  Boolean isfolder = false;
  FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.path().c_str()), &ref, &isfolder);
  Str255 name;
  SetPascal(name, "Resources");
  fixtureproject p;
  // Libraries, fragments of other names and data, in turn.
  const OSType types[] = {fourcc("XCmd"), fourcc("Xcmd"), fourcc("DATA"), fourcc("DATA")};
  for (int i = 0; i < kResources; ++i)
    addresource(p, types[i % 4], 128 + i, "r" + std::to_string(i), std::string(64, 'x'));
  if (writefixtureproject(p, ref.volume, SInt32(ref.node), name, nullptr) != noErr) {
    state.SkipWithError("the project could not be written");
    return;
  }
  projecthooks.openexternals = xinit;
  projecthooks.closeexternals = closeprojectcode;
  for (auto _ : state) {
    file* project = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    if (openvir(ref.volume, SInt32(ref.node), name, project) != noErr) {
      state.SkipWithError("the project did not open");
      break;
    }
    benchmark::DoNotOptimize(project->codedircount);
    closevir(project);
  }
  projecthooks.openexternals = nullptr;
  projecthooks.closeexternals = nullptr;
}
BENCHMARK(BM_OpenProjectOf2000Resources)->Unit(benchmark::kMillisecond);

}  // namespace
