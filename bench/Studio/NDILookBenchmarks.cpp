#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Studio/Support/NDIInputsFixture.h"

namespace {

using namespace NDIInputsFixtures;

// The studio of the Studio tests (real store, engine and runner on a manual main queue) with
// 16 NDI inputs, set up once outside any test run.
class LookRig final : public NDIInputsTest {
 public:
  LookRig() {
    SetUp();
    List ndiInputs;
    for (int index = 0; index < 16; ++index) {
      ndiInputs.push_back(ndi("ndi-" + std::to_string(index),
                              "HALL-PC (Source " + std::to_string(index) + ")"));
    }
    openWith(ndiInputs);
  }
  ~LookRig() override { TearDown(); }
  void TestBody() override {}

  InputActions& studio() { return *actions; }
};

// 64 names on the network: the first 8 inputs' own sources, two names on other computers for
// each of the other 8 (so each is offered a choice, look after look, and nothing is saved), and
// 40 sources no input wants.
Names network() {
  Names seen;
  for (int index = 0; index < 8; ++index) seen.push_back("HALL-PC (Source " + std::to_string(index) + ")");
  for (int index = 8; index < 16; ++index) {
    for (const char* machine : {"PROJ-PC", "SIDE-PC"}) {
      seen.push_back(std::string(machine) + " (Source " + std::to_string(index) + ")");
    }
  }
  for (int index = 0; index < 40; ++index) {
    seen.push_back("STREAM-" + std::to_string(index) + " (Output " + std::to_string(index) + ")");
  }
  return seen;
}

// One look of the watch: 8 inputs present, 8 missing and offered a choice.
void BM_NDILook_64Names16Inputs(benchmark::State& state) {
  LookRig rig;
  const Names seen = network();
  for (int warm = 0; warm < 3; ++warm) rig.studio().lookForNDI(seen);
  if (rig.studio().ndiAway().size() != 8) state.SkipWithError("the missing inputs are not offered");
  for (auto _ : state) {
    rig.studio().lookForNDI(seen);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NDILook_64Names16Inputs)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
