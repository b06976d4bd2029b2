// The externals' share of a message's cost: the miss every unhandled message pays among a
// project's 200 code resources, and a three-argument call of the echo example.
#include <benchmark/benchmark.h>

#include <string>

#include "externals/bundleload.h"
#include "externals/codelife.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/projectrecord.h"
#include "tests/support/scripttesting.h"

namespace {

constexpr int kDirectoryRecords = 200;

// A project record holding only code: 200 directory records named unlike any message, and the
// echo example loaded.
file* codeproject() {
  file* project = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  project->codedir = NewHandleClear(kDirectoryRecords * Size(sizeof(XCodeRecord)));
  project->codedircount = kDirectoryRecords;
  for (int i = 0; i < kDirectoryRecords; ++i) {
    XCodeRecord& record = reinterpret_cast<XCodeRecord*>(*project->codedir)[i];
    record.kind = kCodeLibraryXcmd;
    record.calltype = kCallCommand;
    record.namekey = UInt32(0x10000 + i);
    record.image = -1;
  }
  return project;
}

class externalsetup {
 public:
  externalsetup() {
    resetevaluatorstate();
    initcarbonprocs();
    initxcmdinfo();
    mainglobals.resulttext = NewHandle(0);
    project_ = codeproject();
    mainglobals.current.project = project_;
    loaded_ = loadxcmd(project_, KV_EXTERNALS_DIR "/echo.kvx/echo.so", "echo", fourcc("XCmd")) == 0;
  }
  ~externalsetup() {
    closeprojectcode(project_);
    DisposePtr(reinterpret_cast<Ptr>(project_));
    mainglobals.current.project = nullptr;
    DisposeHandle(mainglobals.resulttext);
  }
  bool loaded() const { return loaded_; }

 private:
  file* project_ = nullptr;
  bool loaded_ = false;
};

void BM_Call(benchmark::State& state, const char* statement) {
  externalsetup setup;
  if (!setup.loaded()) {
    state.SkipWithError("the echo example did not load");
    return;
  }
  tokenizedscript script(statement);
  for (auto _ : state) {
    short found = 0;
    benchmark::DoNotOptimize(xlookup(nullptr, script.token(0), script.chars(), nullptr, &found, nullptr));
  }
}
BENCHMARK_CAPTURE(BM_Call, MissAmong200CodeResources, "nothing 1, 2, 3");
BENCHMARK_CAPTURE(BM_Call, EchoWithThreeArguments, "echo 1, \"two\", 3 * 4");

}  // namespace
