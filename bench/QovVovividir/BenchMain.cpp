#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

// Widgets need the application object, which needs a platform: the offscreen one unless the
// caller names another.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
