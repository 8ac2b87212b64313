#include "Support/HostileFileBounds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>

#include "Support/OwnProcess.h"

namespace TestSupport {

std::int64_t residentPeakBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // in kB
  }
  return 0;
}

void expectWithinHostileFileBounds(const std::function<void()>& work) {
  inProcessOfItsOwn([&work] {
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit limit{std::uint64_t{12} << 30, std::uint64_t{12} << 30};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
#endif
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LE(took.count(), hostileFileMostSeconds);
    const std::int64_t peak = residentPeakBytes();
    EXPECT_GT(peak, 0);
    EXPECT_LE(peak, hostileFileMostBytes);
  });
}

}  // namespace TestSupport
