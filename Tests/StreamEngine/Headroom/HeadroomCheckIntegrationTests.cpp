#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

  // Frames were drawn, and both test encoders turned pictures into packets.
  EXPECT_GT(reading.median, 0);
  EXPECT_GE(reading.p99, reading.median);
  EXPECT_GE(reading.lateShare, 0);
  // A busy computer makes the test encoders drop pictures, which is what the check is there to
  // find out, so only the count's sense is checked: never negative, and never more than the
  // three sinks' pictures of the window and its stop.
  EXPECT_GE(reading.dropped, 0);
  EXPECT_LE(reading.dropped, 3 * 30 * 4);
  EXPECT_TRUE(reading.usesHardware);
  EXPECT_EQ(reading.hasFan, Headroom::macHasFan());

  // One test folder of its own, which the recorder recorded into, and gone afterwards.
  ASSERT_EQ(entries.size(), 1u);
  const std::string name = *entries.begin();
  EXPECT_TRUE(name.starts_with("tessary-headroom-")) << name;
  EXPECT_EQ(name.size(), std::string("tessary-headroom-").size() + 36) << name;
  EXPECT_FALSE(recorded.empty());
  EXPECT_TRUE(isEmpty(folder.path()));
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
