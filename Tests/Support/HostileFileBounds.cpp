#include "Support/HostileFileBounds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>

#include "Support/OwnProcess.h"

namespace TestSupport {

namespace {

// The thread sanitizer's shadow memory counts in the resident peak and its instrumentation makes
// the work many times slower: its build checks the work for races, the other builds the bounds.
#if defined(__SANITIZE_THREAD__)
constexpr bool boundsAreMeasured = false;
#else
constexpr bool boundsAreMeasured = true;
#endif

}  // namespace

std::int64_t residentPeakBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // in kB
  }
  return 0;
}

std::int64_t childrenResidentPeakBytes() {
  rusage usage{};
  if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0;
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // in kB
}

void expectWithinHostileFileBounds(const std::function<void()>& work) {
  inProcessOfItsOwn([&work] {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const rlimit limit{std::uint64_t{12} << 30, std::uint64_t{12} << 30};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
#endif
    const auto start = std::chrono::steady_clock::now();
    work();
    if (!boundsAreMeasured) return;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LE(took.count(), hostileFileMostSeconds);
    const std::int64_t peak = residentPeakBytes();
    EXPECT_GT(peak, 0);
    EXPECT_LE(peak, hostileFileMostBytes);
  });
}

}  // namespace TestSupport
