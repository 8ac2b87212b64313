// The update driver over a church's real studio and a real update server: the feed and a signed
// application folder served over HTTPS by the test's own server, the studio busy for real (live
// to nginx, recording only, a sermon uploading to the test's clip service), and the new version
// started for real (a program of the tests that writes down how it was started).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ArgumentsMarker/StartMarker.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/TessaryApp/AppUpdater.h"
#include "QovVovividir/TessaryApp/FoundUpdateWindow.h"
#include "QovVovividir/TessaryApp/UploadingSender.h"
#include "Support/Documents/ZipArchives.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/Update/SigningKey.h"
#include "Support/Web/LocalWebServer.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::AppUpdater;
using Waiting = Studio::UpdateGate::Waiting;

const std::string streamKey = "updates-key-4417";

class UpdatesOverTheStudio : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetFixtures::SheetTest::SetUp();
    TestSupport::writeZip(archive,
                          {{"bin/", "", TestSupport::ZipEntry::Kind::folder},
                           {"bin/tessary", *Platform::readWholeFile(TESSARY_ARGUMENTS_MARKER),
                            TestSupport::ZipEntry::Kind::file, false, S_IFREG | 0755},
                           {"share/notes.txt", "Version 1.5"}});
    const std::string bytes = *Platform::readWholeFile(archive);
    const Platform::AppcastItem offered{"1.5", "31", server.url("/Tessary-1.5.zip"),
                                        bytes.size(), key.sign(archive),
                                        "Countdowns end on time."};
    server.on("/appcast.json", [this, offered](const auto&) {
      std::unique_lock held(feedMutex);
      feedReleased.wait(held, [this] { return !feedHeld; });
      return TestSupport::LocalWebServer::Answer{
          200,
          nlohmann::json{{"items",
                          {{{"version", offered.version},
                            {"build", *offered.build},
                            {"url", offered.url},
                            {"length", offered.length},
                            {"ed25519", offered.ed25519},
                            {"notes", offered.notes}}}}}
              .dump(),
          "application/json",
          {}};
    });
    server.answer("/Tessary-1.5.zip", {200, bytes, "application/zip", {}});
    openReady();
  }

  void TearDown() override {
    releaseFeed();
    updater.reset();
    sending.reset();
    SheetFixtures::SheetTest::TearDown();
  }

  // The driver as the app makes it, over the studio and the sender, reaching the test's server
  // and relaunching at once when asked.
  void makeUpdater() {
    AppUpdater::Framework framework{
        std::make_shared<Platform::CurlHttpSession>(certificates.authority()),
        {folder / "cache/Tessary/Updates", folder / "share/Tessary/Versions"},
        "1.4",
        "bin/tessary",
        {marker.string(), "--relaunched"},
        [this](std::function<void()> start) {
          ++relaunches;
          start();
        },
        &window};
    updater = std::make_unique<AppUpdater>(
        main,
        [this] {
          return Studio::UpdateGate::isBusy(rig.get(), nullptr) ||
                 (sending && sending->sender().isBusy());
        },
        SupportKit::AppVersion::Info{{AppUpdater::feedKey, server.url("/appcast.json")},
                                     {AppUpdater::publicKeyKey, key.publicKey()}},
        std::move(framework));
    ASSERT_TRUE(updater->hasController());
  }

  // Saves the church's own server, nginx, as a destination with its key.
  void saveServer() {
    const Studio::SavedDestination ours(
        "main", Studio::SavedDestination::Kind::custom, "Main",
        Platform::Url("rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live"));
    ASSERT_EQ(rig->session().add(ours, streamKey), std::nullopt);
  }

  void holdFeed() {
    std::lock_guard guard(feedMutex);
    feedHeld = true;
  }
  void releaseFeed() {
    {
      std::lock_guard guard(feedMutex);
      feedHeld = false;
    }
    feedReleased.notify_all();
  }

  QovVovividir::FoundUpdateWindow* shownWindow() {
    QovVovividir::FoundUpdateWindow* found = updater->foundWindow();
    return found != nullptr && found->isVisible() ? found : nullptr;
  }

  void press(const char* name) {
    QovVovividir::FoundUpdateWindow* found = shownWindow();
    ASSERT_NE(found, nullptr);
    auto* button = found->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  int feedRequests() { return server.requestCount("/appcast.json"); }
  int archiveRequests() { return server.requestCount("/Tessary-1.5.zip"); }
  fs::path installed() const { return folder / "share/Tessary/Versions/1.5"; }

  TestSupport::TemporaryFolder secrets;
  TestSupport::TestCertificates certificates{secrets.path()};
  TestSupport::SigningKey key{secrets.path()};
  TestSupport::LocalWebServer server{certificates.localhost()};
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey, {}, true};
  fs::path archive = folder / "Tessary-1.5.zip";
  fs::path marker = folder / "relaunched";
  std::mutex feedMutex;
  std::condition_variable feedReleased;
  bool feedHeld = false;
  int relaunches = 0;
  std::unique_ptr<TessaryAppTests::UploadingSender> sending;
  std::unique_ptr<AppUpdater> updater;
};

TEST_F(UpdatesOverTheStudio, AFreeStudioTakesTheNewVersionAndStartsIt) {
  makeUpdater();
  updater->checkInBackground();
  ASSERT_TRUE(settledUntil([&] { return shownWindow() != nullptr; }));
  ViewTests::saveGrab(*shownWindow(), "Settings", "found-update-over-the-studio");
  press("update.install");
  ASSERT_TRUE(settledUntil([&] { return relaunches == 1; }));
  EXPECT_EQ(feedRequests(), 1);
  EXPECT_EQ(archiveRequests(), 1);
  EXPECT_EQ(*Platform::readWholeFile(installed() / "share/notes.txt"), "Version 1.5");
  std::optional<TestSupport::StartMarker> started;
  ASSERT_TRUE(settledUntil(
      [&] { return (started = TestSupport::readStartMarker(marker)).has_value(); }));
  EXPECT_EQ(started->program, (installed() / "bin/tessary").string());
  EXPECT_EQ(started->arguments, std::vector<std::string>{"--relaunched"});
}

// Live, recording only or sending a sermon: a background check reaches no server, at its hour
// or at any recheck; once the studio is free the check that waited reaches it once.
TEST_F(UpdatesOverTheStudio, ABusyStudioKeepsTheBackgroundCheckFromTheServerUntilItIsFree) {
  enum class Busy { live, recordingOnly, uploading };
  saveServer();
  makeUpdater();
  for (const Busy busy : {Busy::live, Busy::recordingOnly, Busy::uploading}) {
    SCOPED_TRACE(static_cast<int>(busy));
    const int before = feedRequests();
    switch (busy) {
      case Busy::live:
        ASSERT_EQ(rig->session().goLiveAtOnce("Morning", false, {"main"}, false), std::nullopt);
        ASSERT_TRUE(eventually([&] { return rig->session().isStreaming(); }));
        break;
      case Busy::recordingOnly:
        ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
        ASSERT_TRUE(eventually([&] { return rig->session().isRecording(); }));
        break;
      case Busy::uploading:
        sending = std::make_unique<TessaryAppTests::UploadingSender>(main);
        ASSERT_TRUE(sending->startUploading());
        break;
    }
    ASSERT_TRUE(updater->gate().isBusy());
    updater->checkInBackground();
    EXPECT_EQ(updater->gate().waiting(), Waiting::check);
    main.advance(AppUpdater::recheckSeconds);
    settle();
    EXPECT_EQ(feedRequests(), before);
    EXPECT_EQ(shownWindow(), nullptr);

    if (busy == Busy::uploading) {
      ASSERT_TRUE(sending->finishUpload());
    } else {
      endService();
    }
    // At the latest at the next look: the recorder's end is not announced.
    main.advance(AppUpdater::recheckSeconds);
    ASSERT_TRUE(settledUntil([&] { return shownWindow() != nullptr; }));
    EXPECT_EQ(feedRequests(), before + 1);
    EXPECT_EQ(updater->gate().waiting(), Waiting::nothing);
    press("update.later");
    settle();
  }
  EXPECT_EQ(archiveRequests(), 0);
  EXPECT_FALSE(fs::exists(installed()));
  EXPECT_EQ(relaunches, 0);
}

// An update a background check finds after the service began is not shown; once the recording
// stops, a check the user would start runs and shows it.
TEST_F(UpdatesOverTheStudio, AnUpdateFoundWhileRecordingIsShownWhenTheRecordingStops) {
  makeUpdater();
  holdFeed();
  updater->checkInBackground();
  ASSERT_TRUE(server.waitForRequests("/appcast.json", 1));
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  ASSERT_TRUE(eventually([&] { return rig->session().isRecording(); }));
  releaseFeed();
  ASSERT_TRUE(settledUntil([&] { return updater->gate().waiting() == Waiting::offer; }));
  EXPECT_EQ(shownWindow(), nullptr);

  endService();
  main.advance(AppUpdater::recheckSeconds);
  ASSERT_TRUE(settledUntil([&] { return shownWindow() != nullptr; }));
  EXPECT_EQ(feedRequests(), 2);
  press("update.later");
  settle();
}

// The new version is downloaded and installed while a sermon uploads, but the relaunch waits
// for the upload to end.
TEST_F(UpdatesOverTheStudio, TheRelaunchWaitsForTheSermonUpload) {
  makeUpdater();
  updater->checkForUpdates();
  ASSERT_TRUE(settledUntil([&] { return shownWindow() != nullptr; }));
  sending = std::make_unique<TessaryAppTests::UploadingSender>(main);
  ASSERT_TRUE(sending->startUploading());
  EXPECT_FALSE(updater->canCheck());
  press("update.install");
  ASSERT_TRUE(settledUntil([&] { return updater->gate().waiting() == Waiting::install; }));
  EXPECT_TRUE(fs::exists(installed() / "bin/tessary"));
  main.advance(AppUpdater::recheckSeconds);
  settle();
  EXPECT_EQ(relaunches, 0);
  EXPECT_FALSE(fs::exists(marker));

  ASSERT_TRUE(sending->finishUpload());
  main.advance(AppUpdater::recheckSeconds);
  ASSERT_TRUE(settledUntil([&] { return relaunches == 1; }));
  ASSERT_TRUE(settledUntil([&] { return TestSupport::readStartMarker(marker).has_value(); }));
}

}  // namespace
