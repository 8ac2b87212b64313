#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "StreamEngine/Headroom/Check.h"
#include "StreamEngine/Headroom/MacHasFan.h"
#include "StreamEngine/Headroom/Verdict.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using OutputKit::OutputSize;
namespace Headroom = StreamEngine::Headroom;

// What showed in a folder while a check ran: the names of its entries, and the files found in
// them.
class FolderWatch {
 public:
  explicit FolderWatch(fs::path folder)
      : folder_(std::move(folder)), thread_([this](std::stop_token stop) { watch(stop); }) {}

  std::set<std::string> entries() const {
    std::lock_guard hold(mutex_);
    return entries_;
  }
  std::set<std::string> filesInside() const {
    std::lock_guard hold(mutex_);
    return filesInside_;
  }

 private:
  void watch(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      std::error_code error;
      for (fs::directory_iterator it(folder_, error), end; !error && it != end;
           it.increment(error)) {
        std::lock_guard hold(mutex_);
        entries_.insert(it->path().filename().string());
        std::error_code inner;
        for (fs::directory_iterator file(it->path(), inner); !inner && file != end;
             file.increment(inner)) {
          filesInside_.insert(file->path().filename().string());
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  const fs::path folder_;
  mutable std::mutex mutex_;
  std::set<std::string> entries_;
  std::set<std::string> filesInside_;
  std::jthread thread_;
};

bool isEmpty(const fs::path& folder) {
  return fs::directory_iterator(folder) == fs::directory_iterator();
}

TEST(HeadroomCheck, AThreeSecondCheckAt1080pDrawsRecordsAndEncodesAndLeavesNothingBehind) {
  TestSupport::TemporaryFolder folder;
  std::set<std::string> entries;
  std::set<std::string> recorded;
  Headroom::Reading reading;
  {
    const FolderWatch watch(folder.path());
    reading = Headroom::check(OutputSize::p1080, 3, folder.path());
    entries = watch.entries();
    recorded = watch.filesInside();
  }

  // What the verdict reads that does not depend on how busy the computer is. Frames were drawn
  // and timed: the figures are there and agree with each other.
  EXPECT_GT(reading.median, 0);
  EXPECT_TRUE(std::isfinite(reading.p99));
  EXPECT_GE(reading.p99, reading.median);
  EXPECT_GE(reading.lateShare, 0);
  EXPECT_LE(reading.lateShare, 100);
  // Both test encoders kept up in the verdict's sense: each made its encoder and encoded.
  EXPECT_TRUE(reading.usesHardware);
  EXPECT_EQ(reading.hasFan, Headroom::macHasFan());

  // One test folder of its own, which the recorder recorded into, and gone afterwards.
  ASSERT_EQ(entries.size(), 1u);
  const std::string name = *entries.begin();
  EXPECT_TRUE(name.starts_with("tessary-headroom-")) << name;
  EXPECT_EQ(name.size(), std::string("tessary-headroom-").size() + 36) << name;
  EXPECT_FALSE(recorded.empty());
  EXPECT_TRUE(isEmpty(folder.path()));

  // The verdict offers a size only when the measured window dropped nothing. Each of the three
  // sinks can drop at most every picture of the window (3 s) and of the stop (under a second),
  // so more is a count that is not the window's. A computer that keeps up drops none; a busy one
  // may drop some, which is what the check is there to find out, and then its verdict must
  // refuse the size. That case is no fault, but the zero the verdict needs was not seen, and the
  // test says so as a skip rather than passing over it.
  EXPECT_GE(reading.dropped, 0);
  EXPECT_LE(reading.dropped, 3 * 30 * (3 + 1));
  if (reading.dropped > 0) {
    EXPECT_FALSE(Headroom::verdict(reading, OutputSize::p1080).isOffered());
    GTEST_SKIP() << "this computer was too busy for the check: it dropped " << reading.dropped
                 << " pictures, so the zero an offered size needs was not seen";
  }
}

// A cancelled check, or one given no time to measure, only builds and stops its pipeline.
TEST(HeadroomCheck, ACheckWithNothingToWaitForStopsAtOnceAndCleansUp) {
  const Platform::Cancellation cancelled;
  cancelled.cancel();
  struct Case {
    const char* name;
    double seconds;
    Platform::Cancellation cancellation;
  };
  const std::vector<Case> cases = {
      {"cancelled", 600, cancelled},
      {"not a number of seconds", std::numeric_limits<double>::quiet_NaN(), {}},
      {"negative seconds", -5, {}},
  };
  for (const Case& c : cases) {
    TestSupport::TemporaryFolder folder;
    const auto begun = std::chrono::steady_clock::now();
    const Headroom::Reading reading =
        Headroom::check(OutputSize::p1080, c.seconds, folder.path(), c.cancellation);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(30)) << c.name;
    EXPECT_GE(reading.lateShare, 0) << c.name;
    EXPECT_TRUE(isEmpty(folder.path())) << c.name;
  }
}

TEST(HeadroomCheck, AFolderThatCannotBeMadeStillGivesAReading) {
  TestSupport::TemporaryFolder folder;
  const fs::path notAFolder = folder / "taken";
  std::ofstream(notAFolder) << "a file";
  const Headroom::Reading reading = Headroom::check(OutputSize::p1080, 1, notAFolder);
  EXPECT_GT(reading.median, 0);
  // The recorder refused, but the test encoders ran.
  EXPECT_TRUE(reading.usesHardware);
  EXPECT_TRUE(fs::is_regular_file(notAFolder));
}

}  // namespace
