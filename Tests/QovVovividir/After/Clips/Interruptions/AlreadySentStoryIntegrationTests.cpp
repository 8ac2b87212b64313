// What the page for an already-sent recording tells of it, read from a real clip flow and
// board: the file, the drive it lies on (read from the system's mounts, on a tmpfs the test
// mounts), the service it is of, found by its fingerprint for a copy from elsewhere, and where
// and when its sermon went.

#include "QovVovividir/After/Clips/Interruptions/AlreadySentStory.h"

#include <gtest/gtest.h>

#include <QStorageInfo>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FlowRig.h"
#include "OutputKit/ScratchMount.h"
#include "QovVovividir/After/Clips/Interruptions/DriveName.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using ClipFlowTests::FlowRig;
using QovVovividir::AfterWords::day;
using QovVovividir::AfterWords::longDay;

// A tmpfs mounted at "Drives/Archive" in the test's folder; tmpfs has no label, so the drive
// goes by the name of the folder it is mounted on.
TEST(AlreadySentDrive, OnlyAFileOnADriveUnderADrivePlaceNamesIt) {
  TestSupport::TemporaryFolder folder;
  std::string refused;
  const auto mounted =
      OutputKitTests::ScratchMount::tmpfs(folder / "Drives" / "Archive", 1 << 20, refused);
  if (!mounted) GTEST_SKIP() << refused;
  const fs::path onDrive = mounted->path() / "Morning Service.mp4";
  std::ofstream(onDrive) << "recording";
  // A folder of the root file system, wherever the test's own folder lies.
  std::optional<fs::path> onRoot;
  for (const auto& entry : fs::directory_iterator("/")) {
    if (QStorageInfo(QString::fromStdString(entry.path().string())).isRoot()) {
      onRoot = entry.path();
      break;
    }
  }
  ASSERT_TRUE(onRoot) << "no folder of the root file system";

  const fs::path drives = folder / "Drives";
  const struct {
    const char* what;
    fs::path file;
    std::vector<fs::path> places;
    std::optional<std::string> drive;
  } cases[] = {
      {"under a drive place", onDrive, {drives}, "Archive"},
      {"a place written with a closing slash", onDrive, {drives.string() + "/"}, "Archive"},
      {"a place that only begins alike", onDrive, {drives / "Arch"}, std::nullopt},
      {"not where the system mounts drives", onDrive, QovVovividir::DriveName::drivePlaces(),
       std::nullopt},
      {"the root file system", *onRoot, {"/"}, std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(QovVovividir::DriveName::of(each.file, each.places), each.drive) << each.what;
  }
}

// A board of three services, newest first: Evening and Morning, each of one part, with a
// sermon sent from Morning's recording, and Midweek with none. Two files from elsewhere: a copy
// of Morning's recording and a stranger whose sermon no service has.
struct AlreadySentStoryTest : ::testing::Test {
  AlreadySentStoryTest() {
    evening.name = "Evening Service";
    evening.started = Platform::Date{700'000'000};
    morning.name = "Morning Service";
    morning.started = Platform::Date{600'000'000};
    rig.board->services.set({evening, morning, midweek});
    rig.sender->load();
    printed(evening.parts[0].url, "fp-e");
    printed(morning.parts[0].url, "fp-m");
    printed(copy, "fp-m");
    printed(stranger, "fp-x");
    rig.mark(sermon);
    rig.mark(FlowRig::sermon("fp-x", 10, 20, 300));
  }

  void printed(const fs::path& file, const std::string& print) {
    Studio::ClipsFlowPeer::fingerprint(*rig.flow, file, print);
  }

  FlowRig rig;
  Studio::RecordedService evening = rig.service("Evening", {"Evening.mp4"});
  Studio::RecordedService morning = rig.service("Morning", {"Morning.mp4"});
  Studio::RecordedService midweek = rig.service("Midweek", {"Midweek.mp4"});
  fs::path copy = rig.recording("Copy of Morning.mp4", 600);
  fs::path stranger = rig.recording("Stranger.mp4", 600);
  Pellora::SentSermon sermon = FlowRig::sermon("fp-m", 40, 250, 800'000'000);
};

// Each phrase where it applies, and only there. "{morning}" and "{evening}" stand for the
// services' days, "{sent}" for the sermon's, as the person's locale writes them.
TEST_F(AlreadySentStoryTest, FileDriveServiceAndChurch) {
  const struct {
    const char* what;
    std::optional<fs::path> chosen;
    std::optional<std::string> drive;
    // Evening's recording printed like Morning's: two services of the sermon's fingerprint.
    bool eveningAlike;
    const char* story;
  } cases[] = {
      {"a part of a service, on a drive", morning.parts[0].url, "Archive", false,
       "\u201cMorning.mp4\u201d on the drive \u201cArchive\u201d is the Morning Service of "
       "{morning}. Its sermon went to Grace on {sent}."},
      {"a part of a service, on this computer", morning.parts[0].url, std::nullopt, false,
       "\u201cMorning.mp4\u201d is the Morning Service of {morning}. Its sermon went to Grace on "
       "{sent}."},
      {"a copy from elsewhere: the service of its fingerprint", copy, std::nullopt, false,
       "\u201cCopy of Morning.mp4\u201d is the Morning Service of {morning}. Its sermon went to "
       "Grace on {sent}."},
      {"two services of its fingerprint: the newer", copy, std::nullopt, true,
       "\u201cCopy of Morning.mp4\u201d is the Evening Service of {evening}. Its sermon went to "
       "Grace on {sent}."},
      {"the service holding the file wins over the newer", morning.parts[0].url, std::nullopt, true,
       "\u201cMorning.mp4\u201d is the Morning Service of {morning}. Its sermon went to Grace on "
       "{sent}."},
      {"a sermon of no service", stranger, std::nullopt, false,
       "\u201cStranger.mp4\u201d. Its sermon went to Grace on {sent}."},
      {"nothing chosen: no drive, no service", std::nullopt, "Archive", false,
       "\u201cThis recording\u201d. Its sermon went to Grace on {sent}."},
  };
  for (const auto& each : cases) {
    printed(evening.parts[0].url, each.eveningAlike ? "fp-m" : "fp-e");
    rig.flow->selected.set(each.chosen);
    const Pellora::SentSermon sent =
        each.chosen == stranger ? FlowRig::sermon("fp-x", 10, 20, 800'000'000) : sermon;
    QString expected = QString::fromUtf8(each.story);
    expected.replace(QStringLiteral("{morning}"), QString::fromStdString(day(morning.started)))
        .replace(QStringLiteral("{evening}"), QString::fromStdString(day(evening.started)))
        .replace(QStringLiteral("{sent}"), QString::fromStdString(longDay(sent.sentAt)));
    EXPECT_EQ(QovVovividir::AlreadySentStory::story(*rig.flow, sent, each.drive), expected)
        << each.what;
  }
}

}  // namespace
