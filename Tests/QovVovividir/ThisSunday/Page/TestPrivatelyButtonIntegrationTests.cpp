// The private test through its button, on the real studio with a real nginx holding the
// church's destination: it records half a minute on this computer that ffprobe reads back, and
// streams nothing anywhere.
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/ThisSunday/Checks/CheckEverythingFixture.h"
#include "QovVovividir/ThisSunday/Page/TestPrivatelyButton.h"
#include "Support/CommandOutput.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

namespace fs = std::filesystem;
using namespace CheckEverythingTests;
using QovVovividir::TestPrivatelyButton;

const std::string streamKey = "private-test-key-3310";

// Each test starts from a studio already open with one part on camA, which is receiving, and one
// saved destination that points at a real nginx on this machine, so a stream sent by mistake would
// have somewhere to arrive and be counted.
class TestPrivatelyButtonTest : public CheckEverythingTest {
 protected:
  void SetUp() override {
    CheckEverythingTest::SetUp();
    openChurch({part(1, {"camA"})}, {{"camA", InputHealth::receiving()}});
    save("church", Kind::custom, "Church server", streamKey,
         "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live");
    // Built last, because it takes the rig that openChurch has opened by then.
    button = std::make_unique<TestPrivatelyButton>(*rig);
    button->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button.get()));
    settleAll();
  }
  void TearDown() override {
    // A test that stopped at a failed assertion can leave its service running, and rig can be
    // empty if the setup failed. The service ends first, then the button goes while the rig it was
    // given still stands.
    if (rig && rig->session().isLive()) endService();
    button.reset();
    CheckEverythingTest::TearDown();
  }

  // Words and enabled state are compared as one value, so a button that changes one without the
  // other fails.
  struct Reading {
    std::string title;
    bool enabled;
    bool operator==(const Reading&) const = default;
  };
  Reading reading() const { return {button->text().toStdString(), button->isEnabled()}; }

  // Every file the recordings folder holds.
  std::vector<fs::path> recorded() const {
    std::vector<fs::path> files;
    // Iterating over a folder that isn't there throws, so a missing recordings folder counts as
    // nothing recorded.
    if (!fs::exists(folders.recordings)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folders.recordings)) {
      // The .json files are left out so that the first path returned can be handed to ffprobe.
      if (entry.is_regular_file() && entry.path().extension() != ".json")
        files.push_back(entry.path());
    }
    return files;
  }

  // The folder comes from the base class and so exists before this member, and the server is up
  // before SetUp asks for its port.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
  std::unique_ptr<TestPrivatelyButton> button;
};

TEST_F(TestPrivatelyButtonTest, RecordsHalfAMinuteHereAndStreamsNothing) {
  const Reading idle{"Test privately for 30 seconds", true};
  EXPECT_EQ(reading(), idle);
  EXPECT_EQ(button->toolTip().toStdString(),
            "Records 30 seconds on this computer and streams nothing, so you can watch it back.");
  EXPECT_EQ(button->objectName().toStdString(), "sunday.testprivately");
  EXPECT_EQ(button->height(), 44);
  ViewTests::saveGrab(*button, "SundayChecks", "test-privately");

  QTest::mouseClick(button.get(), Qt::LeftButton, {}, button->rect().center());
  settleAll();
  EXPECT_TRUE(rig->sunday().isTestingPrivately());
  EXPECT_EQ(reading(), (Reading{"Testing privately\u2026", false}));
  ViewTests::saveGrab(*button, "SundayChecks", "test-privately-running");
  // The engine records what it draws in real time: a second and a half of it, then the rest
  // of the half minute on the studio's clock.
  QTest::qWait(1500);
  settleAll();
  // Only the studio's clock counts toward the 30 seconds: if the 1.5 real seconds counted too,
  // 30.5 would have passed here and the test would be over already. The next single second makes
  // 30 and ends it.
  main.advance(29);
  settleAll();
  EXPECT_TRUE(rig->sunday().isTestingPrivately());
  main.advance(1);
  settleAll();
  EXPECT_EQ(rig->said(), Studio::SundayActions::privateTestRecorded);
  // The words come as soon as the time is up, but the file is read only once the session has
  // stopped both running and recording.
  ASSERT_TRUE(
      settledUntil([&] { return !rig->session().isLive() && !rig->session().isRecording(); }));
  EXPECT_EQ(reading(), idle);

  const std::vector<fs::path> files = recorded();
  ASSERT_FALSE(files.empty()) << "nothing was recorded";
  // ffprobe prints just the kind of each stream it finds, so a readable recording with a picture
  // gives the word video.
  const std::string streams = TestSupport::commandOutput(
      std::string(TESSARY_FFPROBE) + " -v error -show_entries stream=codec_type -of csv=p=0 '" +
      files.front().string() + "'");
  EXPECT_NE(streams.find("video"), std::string::npos) << files.front() << ": " << streams;
  // Counting connections is stricter than looking for recordings: a sender that connected but
  // published nothing would leave no file.
  EXPECT_EQ(nginx.connections(), 0U) << "nothing was streamed";
  EXPECT_TRUE(nginx.recordings().empty());
}

TEST_F(TestPrivatelyButtonTest, CannotBePressedWhileAServiceRuns) {
  // An empty answer here means that nothing stopped the service from starting.
  ASSERT_EQ(rig->session().goLiveAtOnce("Sunday", true, {}, false), std::nullopt);
  settleAll();
  EXPECT_EQ(reading(), (Reading{"Test privately for 30 seconds", false}));
  // A disabled button takes no click, so the private test must stay off.
  QTest::mouseClick(button.get(), Qt::LeftButton, {}, button->rect().center());
  settleAll();
  EXPECT_FALSE(rig->sunday().isTestingPrivately());
  endService();
  settleAll();
  EXPECT_EQ(reading(), (Reading{"Test privately for 30 seconds", true}));
}

}  // namespace
