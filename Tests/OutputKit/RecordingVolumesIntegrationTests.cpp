// The recording plan on real volumes: the one of the temporary folders, and a tmpfs of the
// test's own that stands for an external disk.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "Platform/Files/Volume.h"
#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::RecordingPlan;

constexpr std::int64_t mebibyte = 1024 * 1024;

// A 64 MiB tmpfs mounted in a temporary folder while it lives.
class TmpfsMount {
 public:
  TmpfsMount() {
    std::filesystem::create_directory(path());
    if (::mount("tmpfs", path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m") != 0) {
      failure_ = std::string("cannot mount a tmpfs (this needs root): ") + std::strerror(errno);
    }
  }
  ~TmpfsMount() {
    if (failure_.empty()) ::umount2(path().c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  std::filesystem::path path() const { return folder_ / "external"; }
  const std::string& failure() const { return failure_; }

 private:
  TestSupport::TemporaryFolder folder_;
  std::string failure_;
};

#define SKIP_WITHOUT(mount) \
  if (!(mount).failure().empty()) GTEST_SKIP() << (mount).failure()

TEST(RecordingVolumes, TheSystemVolumeKeepsTheLargerReserve) {
  const TestSupport::TemporaryFolder folder;
  if (Platform::Volume::device(folder.path()) != Platform::Volume::device("/") &&
      Platform::Volume::device(folder.path()) != Platform::Volume::device("/var")) {
    GTEST_SKIP() << "the temporary folders do not lie on the system volume here";
  }
  EXPECT_EQ(RecordingPlan::reserve(folder.path()), 300'000'000);
  EXPECT_EQ(RecordingPlan::reserve(folder / "not" / "made" / "yet"), 300'000'000);
  // A folder where a disk would be mounted, with none mounted, lies on the system volume.
  std::filesystem::create_directories(folder / "media" / "usb");
  EXPECT_EQ(RecordingPlan::reserve(folder / "media" / "usb" / "Recordings"), 300'000'000);
  EXPECT_GT(RecordingPlan::freeBytes(folder / "Recordings").value_or(0), 0);
}

TEST(RecordingVolumes, AnotherVolumeKeepsTheFloorAndIsNotSplit) {
  const TmpfsMount external;
  SKIP_WITHOUT(external);
  EXPECT_EQ(RecordingPlan::reserve(external.path()), 67'108'864);
  EXPECT_EQ(RecordingPlan::reserve(external.path() / "Tessary"), 67'108'864);
  // The C library answers 32 bits for a tmpfs; its sizes have 64.
  EXPECT_EQ(Platform::Volume::fileSizeBits(external.path()), 64);
  EXPECT_EQ(RecordingPlan::partLimit(external.path()), std::nullopt);
  EXPECT_EQ(
      RecordingPlan::shortParts(RecordingPlan::partLimit(external.path()),
                                RecordingPlan::bytesPerSecond(OutputKit::RecordingQuality::best,
                                                              OutputKit::SoundQuality::best)),
      std::nullopt);
  EXPECT_EQ(Platform::Volume::nameLimit(external.path()), 255);
}

TEST(RecordingVolumes, FreeSpaceIsMeasuredOnTheNearestExistingFolder) {
  const TmpfsMount external;
  SKIP_WITHOUT(external);
  EXPECT_EQ(RecordingPlan::freeBytes(external.path()), 64 * mebibyte);
  {
    std::ofstream part(external.path() / "part.mp4", std::ios::binary);
    part << std::string(static_cast<std::size_t>(3 * mebibyte), 'x');
  }
  EXPECT_EQ(RecordingPlan::freeBytes(external.path()), 61 * mebibyte);
  // A folder not made yet, and one under a file, are measured on the tmpfs they would be in.
  EXPECT_EQ(RecordingPlan::freeBytes(external.path() / "Tessary" / "2026"), 61 * mebibyte);
  EXPECT_EQ(RecordingPlan::freeBytes(external.path() / "part.mp4" / "Tessary"), 61 * mebibyte);
  EXPECT_EQ(Platform::Volume::nearestFolder(external.path() / "part.mp4" / "Tessary"),
            external.path());
  EXPECT_EQ(RecordingPlan::reserve(external.path() / "part.mp4"), 67'108'864);
  EXPECT_EQ(RecordingPlan::size(external.path() / "part.mp4"), 3 * mebibyte);

  const double seconds =
      RecordingPlan::secondsLeft(*RecordingPlan::freeBytes(external.path()), 1'000'000,
                                 RecordingPlan::reserve(external.path()));
  EXPECT_EQ(seconds, 0);  // 61 MiB free is below the 64 MiB floor
}

TEST(RecordingVolumes, NamesAreCutToTheVolumesNameLimit) {
  const TmpfsMount external;
  SKIP_WITHOUT(external);
  const std::filesystem::path file =
      RecordingPlan::fileURL(std::string(1000, 'n'), 2, Platform::Date::fromUnixSeconds(1797762600),
                             external.path(), "UTC");
  // Every file derived from the part's name can be made there.
  for (const std::string& name :
       {file.filename().string(), "." + file.filename().string() + ".unfinished",
        "." + file.filename().string() + ".nothing-recorded"}) {
    std::ofstream made(external.path() / name);
    EXPECT_TRUE(made.is_open()) << name.size();
  }
}

}  // namespace
