// The carry-on offer after a real crash: the studio harness goes live to nginx, recording and
// streaming, and is killed once its journal names part 1 and the destination. The studio opened
// again over the same folder offers to carry on; Carry on brings the stream back as nginx's second
// publish, and the banner turns the reconnecting destination into a reconnected one until OK takes
// it away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Integration/Checks/HarnessProcess.h"
#include "Integration/StudioHarness/StudioChurch.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/CarriedOnBanner.h"
#include "QovVovividir/Live/Window/CarryOnView.h"
#include "QovVovividir/Support/Grabs.h"
#include "SetupStore/Defaults.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::CarriedOnBanner;
using QovVovividir::CarryOnView;
using QovVovividir::QovButton;
using QovVovividir::WrappedText;
using StudioHarness::StudioChurch;

class CarryOnAfterAKill : public SheetFixtures::SheetTest {
 protected:
  static constexpr const char* key = "killed-key";

  // The harness over the church saved in its folder, live until its journal names part 1 and the
  // destination it streams to, then killed as a crash would end it. The stream connects on its
  // own time, so a journal naming the part may not yet name the destination.
  void killWhileLive() {
    ASSERT_EQ(StudioChurch::save(church, nginx.rtmpPort()), std::nullopt);
    IntegrationChecks::HarnessProcess harness({TESSARY_STUDIO_HARNESS, "live", church.string(),
                                               std::to_string(nginx.rtmpPort()), key, "120"},
                                              folder.path());
    const bool live =
        harness.waitFor("live", 90) && harness.waitFor("journal part 1", 60) &&
        harness.waitFor("journal streams to " + std::string(StudioChurch::destinationName), 60);
    harness.kill();
    std::string said;
    for (const std::string& line : harness.lines()) said += line + "\n";
    ASSERT_TRUE(live) << said;
    ASSERT_TRUE(fs::exists(churchFolders.place().journal));
  }

  // The studio opened again in this process over the killed one's folder, with the church's key
  // in this computer's keyring.
  void reopen() {
    churchDefaults.emplace(StudioChurch::defaultsFile(church));
    ASSERT_TRUE(keys.save(key, StudioChurch::destinationID));
    rig = Studio::Rig::open(
        StudioChurch::account, StudioChurch::church, churchFolders,
        std::make_shared<Studio::VolunteerLock>(keys, *churchDefaults), std::nullopt,
        [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, *churchDefaults, keys,
        false, StreamBase::CanvasSize::hd, main,
        [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); });
  }

  const fs::path church = folder / "church";
  const Studio::Folders churchFolders = StudioChurch::folders(church);
  std::optional<SetupStore::Defaults> churchDefaults;
  Studio::SecretStore keys = Studio::SecretStore::memory();
  TestSupport::NginxRtmpServer nginx{folder / "nginx", key, {}, true};
};

TEST_F(CarryOnAfterAKill, CarryOnPublishesAgainAndTheBannerSaysTheStreamReconnected) {
  killWhileLive();
  reopen();
  ASSERT_TRUE(
      eventually([&] { return rig->afterCrash().isOffered() && !rig->afterCrash().checking(); }));
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  CarryOnView view(main, *rig, &window);
  view.resize(1000, 760);
  view.show();
  CarriedOnBanner banner(main, *rig, &window);
  banner.resize(700, 80);
  settle();
  const auto* stream = view.findChild<WrappedText*>("carryon.stream");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->text().toStdString(),
            std::string(StudioChurch::destinationName) + ", same stream key");
  EXPECT_EQ(view.findChild<WrappedText*>("carryon.recording")->text(), "Continues as part 2");

  QTest::mouseClick(view.findChild<QovButton*>("carryon.carryon"), Qt::LeftButton);
  settle();
  ASSERT_TRUE(rig->afterCrash().carried());
  EXPECT_TRUE(rig->session().isRecording());
  const QString name = QString::fromUtf8(StudioChurch::destinationName);
  ASSERT_TRUE(settledUntil([&] {
    return banner.lines() == QStringList{"Recording continues as part 2.", name + " reconnected."};
  })) << banner.lines().join(" | ").toStdString();
  ASSERT_TRUE(settledUntil([&] { return nginx.recordings().size() == 2; }))
      << "the killed service's publish and the carried one's";
  std::vector<QLabel*> badges;
  for (auto* each : banner.findChildren<QLabel*>("carriedon.badge")) {
    if (each->isVisibleTo(&banner)) badges.push_back(each);
  }
  ASSERT_EQ(badges.size(), 1U);
  EXPECT_EQ(badges.front()->text(), "Carried on");
  ViewTests::saveGrab(banner, "Sheets", "carriedon-after-a-kill");

  QTest::mouseClick(banner.findChild<QovButton*>("carriedon.ok"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(banner.isVisibleTo(&window));
  EXPECT_EQ(rig->afterCrash().carried(), std::nullopt);
  endService();
}

}  // namespace
