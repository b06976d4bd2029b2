// The main of benchmarks that start the toolkit: the toolkit ends before the process does, as the
// program ends it, since its windows cannot be torn down during static destruction.
#include <benchmark/benchmark.h>

#include "platform/gui/application.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  stopgui();
  return 0;
}
