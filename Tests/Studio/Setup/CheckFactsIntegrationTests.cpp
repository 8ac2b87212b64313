// The recording room on a real small volume: a tmpfs of one megabyte mounted as the recordings
// folder holds less than the reserve kept free, so there is no room at all.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Studio/Setup/SundayActionsFixture.h"

namespace {

using namespace SundayActionsFixtures;

class CheckFactsOnASmallDisk : public SundayActionsTest {
 protected:
  void SetUp() override {
    SundayActionsTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    std::filesystem::create_directories(recordings);
    if (mount("tmpfs", recordings.c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "no tmpfs could be mounted: " << std::strerror(errno);
    }
    mounted = true;
  }
  void TearDown() override {
    if (mounted) {
      EXPECT_EQ(umount(recordings.c_str()), 0) << std::strerror(errno);
    }
    SundayActionsTest::TearDown();
  }

  std::filesystem::path recordings = folder / "Recordings";
  bool mounted = false;
};

TEST_F(CheckFactsOnASmallDisk, FreeSpaceUnderTheReserveLeavesNoRoomAndTheRecordingCannotStart) {
  EXPECT_EQ(sunday->roomSeconds(), 0.0);
  EXPECT_EQ(sunday->facts().roomSeconds, 0.0);
  const std::vector<Studio::SundayCheck> rows = sunday->checks(Platform::Date::now());
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [](const Studio::SundayCheck& check) { return check.id == "recording"; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->state, HealthWatch::HealthState::fix);
  EXPECT_EQ(row->title, "The recording cannot start");
}

}  // namespace
