// Building the icon chooser's lists from a project of 2,000 icons, a quarter of whose numbers
// come in two kinds: every icon fetched in use, the kinds of one number folded into one entry,
// and all of it handed back.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogs/iconlists.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/objectcache.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

constexpr int kIcons = 2000;

void BM_BuildListsFrom2000Icons(benchmark::State& state) {
  const TempDir folder;
  FSRef ref{};
  Boolean isfolder = false;
  FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.path().c_str()), &ref, &isfolder);
  Str255 name;
  SetPascal(name, "Icons");
  fixtureproject p;
  const std::string black = fixtureblackiconbytes(), colour = fixturecolouriconbytes(0xFFFF, 0, 0);
  for (int i = 0; i < kIcons; ++i) {
    const bool pair = i % 8 == 7;  // the colour icon of the number before
    addresource(p, pair ? fourcc("cicn") : fourcc("ICON"), 128 + (pair ? i - 1 : i), "i" + std::to_string(i),
                pair ? colour : black);
  }
  if (writefixtureproject(p, ref.volume, SInt32(ref.node), name, nullptr) != noErr) {
    state.SkipWithError("the project could not be written");
    return;
  }
  file* project = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (openvir(ref.volume, SInt32(ref.node), name, project) != noErr) {
    state.SkipWithError("the project did not open");
    return;
  }
  iconlistset set;
  for (auto _ : state) {
    buildiconlists(&set, project, 128 + kIcons - 2);
    benchmark::DoNotOptimize(set.selected());
    releaseiconlists(&set);
  }
  closevir(project);
}
BENCHMARK(BM_BuildListsFrom2000Icons)->Unit(benchmark::kMillisecond);

}  // namespace
