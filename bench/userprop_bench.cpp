// Names and user properties read by a script: one property among 1000 of a card, and the id of a
// button, over the reference fixture kept open (scripts find it among the open projects).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/objectcache.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr const char* kScript =
    "on setup\r"
    "  repeat with i = 1 to 1000\r"
    "    define (\"p\" & i) of card 1 of project \"fixture.kv45\"\r"
    "  end repeat\r"
    "  set the p500 of card 1 of project \"fixture.kv45\" to \"found\"\r"
    "end setup\r"
    "on readProperty\r"
    "  put the p500 of card 1 of project \"fixture.kv45\"\r"
    "end readProperty\r"
    "on readId\r"
    "  put the id of button 1 of card 1 of project \"fixture.kv45\"\r"
    "end readId\r";

// The reference fixture written beside the driver project and opened for the run.
file* openfixture(const std::string& folder) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, &isfolder) != noErr) return nullptr;
  Str255 name;
  SetPascal(name, "fixture.kv45");
  if (writefixtureproject(referencefixture(), ref.volume, SInt32(ref.node), name, nullptr) != noErr) return nullptr;
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (f != nullptr && openvir(ref.volume, SInt32(ref.node), name, f) != noErr) {
    DisposePtr(reinterpret_cast<Ptr>(f));
    return nullptr;
  }
  return f;
}

void BM_Read(benchmark::State& state, const char* message, const char* shown) {
  scriptsession session(kScript);
  file* fixture = openfixture(session.folder());
  std::string last;
  session.onputmessage = [&](const std::string& text) { last = text; };
  if (fixture == nullptr || session.send("setup") != 0) {
    state.SkipWithError("the projects could not be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(session.send(message));
  if (last != shown) state.SkipWithError(("the script showed \"" + last + "\"").c_str());
  closevir(fixture);
}

BENCHMARK_CAPTURE(BM_Read, propertyamong1000, "readProperty", "found")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Read, idofbutton, "readId", "1")->Unit(benchmark::kMicrosecond);

}  // namespace
