// The render and mix threads read their plan once per frame or block.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/RealTime/PlanSwap.h"

namespace {

using Platform::PlanSwap;

// Stands for a plan with a few lists in it; only sharing it matters, not its contents.
struct Plan {
  std::vector<int> draws;
  std::string name;
};

Plan planOf(int serial) {
  return Plan{std::vector<int>(64, serial), "plan " + std::to_string(serial)};
}

void readThePlan(benchmark::State& state) {
  PlanSwap<Plan> swap(planOf(0));
  for (auto _ : state) benchmark::DoNotOptimize(swap.plan());
}
BENCHMARK(readThePlan);

// A reader holding its plan from one read to the next while the control side replaces it as
// fast as it can: the worst case of the lock being taken by a setter.
void readThePlanWhileItIsReplaced(benchmark::State& state) {
  PlanSwap<Plan> swap(planOf(0));
  std::atomic<bool> setting = true;
  std::thread setter([&] {
    for (int serial = 1; setting.load(std::memory_order_relaxed); ++serial)
      swap.set(planOf(serial));
  });
  std::shared_ptr<const Plan> held;
  for (auto _ : state) {
    held = swap.plan();
    benchmark::DoNotOptimize(held.get());
  }
  setting = false;
  setter.join();
}
BENCHMARK(readThePlanWhileItIsReplaced);

void replaceThePlan(benchmark::State& state) {
  PlanSwap<Plan> swap(planOf(0));
  const Plan next = planOf(1);
  for (auto _ : state) swap.set(next);
}
BENCHMARK(replaceThePlan);

}  // namespace
