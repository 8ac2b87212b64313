// The carry-on offer and the carried-on banner over a church's real studio that opens on the
// journal an interrupted service left: what the offer shows for fresh and stale entries, which
// button Return presses, and what the banner says once the service carried on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/CarriedOnBanner.h"
#include "QovVovividir/Live/Window/CarryOnView.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "SupportKit/CrashJournal.h"

namespace {

using Entry = SupportKit::CrashJournal::Entry;
using QovVovividir::CarriedOnBanner;
using QovVovividir::CarryOnView;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
using QovVovividir::WrappedText;
using Kind = QovButtonStyle::Kind;

class CarryOnTest : public SheetFixtures::SheetTest {
 protected:
  // An entry of a service that recorded part 1 into the studio's recordings folder, last
  // written `age` seconds ago.
  Entry entry(double age = 60) const {
    Entry made;
    made.run = "run-1";
    made.name = "Sunday";
    made.recording = true;
    made.part = 1;
    made.folder = Platform::Url::fromFilePath(folders.recordings);
    made.time = Platform::Date::now().advanced(-age);
    made.canvas = 1080;
    return made;
  }

  // Leaves the entry as the journal, then opens the studio over it and shows the offer; the
  // launch's check of the recording is left to `ready`.
  void openOn(const Entry& left) {
    std::filesystem::create_directories(folders.root);
    std::ofstream(folders.place().journal, std::ios::binary) << left.fileText();
    open();
    view = std::make_unique<CarryOnView>(main, *rig, &window);
    view->resize(1000, 760);
    view->show();
    QApplication::processEvents();
  }

  void ready() {
    ASSERT_TRUE(eventually([&] { return rig->afterCrash().isOffered() && !rig->afterCrash().checking(); }));
    ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
    settle();
  }

  QovButton* button(const char* name) const { return view->findChild<QovButton*>(name); }
  WrappedText* text(const char* name) const { return view->findChild<WrappedText*>(name); }
  bool shown(const char* name) const {
    QWidget* found = view->findChild<QWidget*>(name);
    return found != nullptr && found->isVisibleTo(view.get());
  }
  // Return as the operator presses it, without first clicking into the offer.
  void pressReturn() {
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
  }

  std::unique_ptr<CarryOnView> view;
};

TEST_F(CarryOnTest, AFreshOfferPutsATallRedCarryOnFirstAndReturnCarriesOn) {
  openOn(entry());
  ready();
  EXPECT_EQ(text("carryon.detail")->text(), "Carry on to keep recording.");
  EXPECT_EQ(text("carryon.detail")->colour(), QovVovividir::Theme::text());
  QovButton* carry = button("carryon.carryon");
  QovButton* fresh = button("carryon.fresh");
  ASSERT_TRUE(carry && fresh);
  EXPECT_EQ(view->defaultButton(), carry);
  EXPECT_EQ(carry->buttonStyle(), (QovButtonStyle{Kind::live, 56, true}));
  EXPECT_EQ(fresh->buttonStyle(), (QovButtonStyle{Kind::secondary, 36, false}));
  EXPECT_LT(carry->y(), fresh->y());
  EXPECT_EQ(text("carryon.recording")->text(), "Continues as part 2");
  EXPECT_EQ(text("carryon.stream")->text(), "Was not streaming");
  EXPECT_EQ(text("carryon.size")->text(), "1080p");
  EXPECT_FALSE(shown("carryon.closings")) << "a first interruption";
  EXPECT_FALSE(shown("carryon.broadcastNote"));
  EXPECT_LE(view->findChild<QWidget*>("carryon")->width(), 640);
  ViewTests::saveGrab(*view, "Sheets", "carryon-fresh");

  pressReturn();
  EXPECT_FALSE(rig->afterCrash().isOffered());
  ASSERT_TRUE(rig->afterCrash().carried());
  EXPECT_TRUE(rig->session().isRecording());
  endService();
}

TEST_F(CarryOnTest, AStaleOfferPutsStartFreshFirstInAmberAndReturnStartsFresh) {
  Entry stale = entry(13 * 3600);
  stale.crashes = 1;
  stale.canvas = 900;
  openOn(stale);
  ready();
  EXPECT_EQ(text("carryon.detail")->text(),
            "From an earlier service. Start fresh unless that service is still going on.");
  EXPECT_EQ(text("carryon.detail")->colour(), QovVovividir::Theme::amber());
  QovButton* carry = button("carryon.carryon");
  QovButton* fresh = button("carryon.fresh");
  EXPECT_EQ(view->defaultButton(), fresh);
  EXPECT_EQ(fresh->buttonStyle(), (QovButtonStyle{Kind::primary, 56, true}));
  EXPECT_EQ(carry->buttonStyle(), (QovButtonStyle{Kind::secondary, 36, false}));
  EXPECT_TRUE(carry->isEnabled());
  EXPECT_LT(fresh->y(), carry->y());
  ASSERT_TRUE(shown("carryon.closings"));
  EXPECT_EQ(text("carryon.closings")->text(),
            "Tessary has closed 2 times during this service. Every part recorded so far is kept. "
            "If it closes again, choose Start fresh and Go live.");
  EXPECT_FALSE(shown("carryon.size")) << "900 is no picture size";
  ViewTests::saveGrab(*view, "Sheets", "carryon-stale");

  pressReturn();
  EXPECT_FALSE(rig->afterCrash().isOffered());
  EXPECT_EQ(rig->afterCrash().carried(), std::nullopt);
  EXPECT_FALSE(rig->session().isLive());
}

// Until the interrupted recording is checked, Carry on cannot be pressed, not even by Return;
// it turns into Carry on by itself.
TEST_F(CarryOnTest, CarryOnWaitsForTheLastRecordingToBeChecked) {
  openOn(entry());
  ASSERT_TRUE(rig->afterCrash().checking()) << "the launch has not checked the recording yet";
  settleQtOnly();
  EXPECT_EQ(button("carryon.carryon")->text(), QString::fromUtf8("Checking the last recording…"));
  EXPECT_FALSE(button("carryon.carryon")->isEnabled());
  EXPECT_TRUE(button("carryon.fresh")->isEnabled());
  ViewTests::saveGrab(*view, "Sheets", "carryon-checking");
  QApplication::setActiveWindow(&window);
  view->setFocus();
  QTest::keyClick(view.get(), Qt::Key_Return);
  EXPECT_EQ(rig->afterCrash().refused(), std::nullopt);
  EXPECT_TRUE(rig->afterCrash().isOffered());

  ready();
  EXPECT_EQ(button("carryon.carryon")->text(), "Carry on");
  EXPECT_TRUE(button("carryon.carryon")->isEnabled());
}

// A refusal shows in amber and leaves the offer; the next press carries on and the banner says
// what came back until OK takes it away.
TEST_F(CarryOnTest, ARefusedCarryOnIsToldThenTheBannerReportsTheCarriedService) {
  openOn(entry());
  ready();
  std::optional<int> secondsLeft = 95;
  rig->runner().checkingPictureSize = [&] { return secondsLeft; };
  QTest::mouseClick(button("carryon.carryon"), Qt::LeftButton);
  settle();
  ASSERT_TRUE(shown("carryon.refused"));
  EXPECT_EQ(text("carryon.refused")->text(),
            "Wait for the picture size check to finish, about 95 seconds.");
  EXPECT_TRUE(rig->afterCrash().isOffered());

  CarriedOnBanner banner(main, *rig, &window);
  banner.resize(700, 60);
  settle();
  EXPECT_FALSE(banner.isVisibleTo(&window)) << "nothing carried on yet";

  secondsLeft.reset();
  QTest::mouseClick(button("carryon.carryon"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(rig->afterCrash().isOffered());
  EXPECT_TRUE(banner.isVisibleTo(&window));
  EXPECT_EQ(banner.lines(), QStringList{"Recording continues as part 2."});
  auto* badge = banner.findChild<QovVovividir::Badge*>("carriedon.badge");
  QWidget* shownBadge = nullptr;
  for (auto* each : banner.findChildren<QovVovividir::Badge*>("carriedon.badge")) {
    if (each->isVisibleTo(&banner)) shownBadge = each;
  }
  ASSERT_NE(badge, nullptr);
  ASSERT_NE(shownBadge, nullptr);
  EXPECT_EQ(static_cast<QLabel*>(shownBadge)->text(), "Carried on");
  ViewTests::saveGrab(banner, "Sheets", "carriedon");

  QTest::mouseClick(banner.findChild<QovButton*>("carriedon.ok"), Qt::LeftButton);
  settle();
  EXPECT_EQ(rig->afterCrash().carried(), std::nullopt);
  EXPECT_FALSE(banner.isVisibleTo(&window));
  endService();
}

// Carrying on that met a problem (the server it streamed to is no longer saved) still carries
// the recording on, and the banner's badge turns into an amber "Look" above the problem itself.
TEST_F(CarryOnTest, ACarryOnThatMetAProblemShowsAnAmberLookBadge) {
  Entry streamed = entry();
  streamed.destinations = {"Old server"};
  streamed.destinationIDs = std::vector<std::string>{"7A1B2C3D-0000-4000-8000-000000000000"};
  openOn(streamed);
  CarriedOnBanner banner(main, *rig, &window);
  banner.resize(700, 80);
  ready();
  QTest::mouseClick(button("carryon.carryon"), Qt::LeftButton);
  settle();
  ASSERT_TRUE(rig->afterCrash().carried());
  EXPECT_TRUE(rig->session().isRecording());
  EXPECT_EQ(banner.lines(),
            (QStringList{"Recording continues as part 2.",
                         "Old server could not be found. Choose where to stream and press Stream: "
                         "the service carries on meanwhile."}));
  std::vector<QLabel*> shownBadges;
  for (auto* each : banner.findChildren<QLabel*>("carriedon.badge")) {
    if (each->isVisibleTo(&banner)) shownBadges.push_back(each);
  }
  ASSERT_EQ(shownBadges.size(), 1U);
  EXPECT_EQ(shownBadges.front()->text(), "Look");
  EXPECT_EQ(ViewTests::savedGrab(*shownBadges.front(), "Sheets", "carriedon-look")
                .pixelColor(shownBadges.front()->width() / 2, 2),
            QovVovividir::Theme::amber());
  endService();
}

// Names of any length or direction wrap inside the restores box: the card keeps its width and
// its buttons keep theirs, however tall the box grows.
TEST_F(CarryOnTest, LongAndRightToLeftNamesWrapWithoutPushingTheButtonsAside) {
  Entry streamed = entry();
  streamed.destinations = {std::string(10'000, 'w'),
                           "\u05e9\u05d9\u05d3\u05d5\u05e8 \u05d4\u05db\u05e0\u05e1\u05d9\u05d9\u05d4"};
  streamed.destinationIDs = std::vector<std::string>{"far", "near"};
  openOn(streamed);
  ready();
  ASSERT_TRUE(shown("carryon.broadcastNote"));
  WrappedText* stream = text("carryon.stream");
  QWidget* card = view->findChild<QWidget*>("carryon");
  EXPECT_LE(card->width(), 640);
  EXPECT_LE(stream->width(), card->width());
  EXPECT_GT(stream->height(), 20 * QFontMetrics(stream->font()).lineSpacing());
  for (const char* name : {"carryon.carryon", "carryon.fresh"}) {
    SCOPED_TRACE(name);
    const QRect inCard(button(name)->mapTo(card, QPoint(0, 0)), button(name)->size());
    EXPECT_TRUE(card->rect().contains(inCard));
    EXPECT_GE(button(name)->width(), button(name)->minimumSizeHint().width());
  }
}

}  // namespace

namespace {

// Carrying on a service that streamed to the church's own server: nginx gets a new publish and
// the banner, redrawn every half second by itself, turns the reconnecting destination into a
// reconnected one.
class CarryOnOverNginx : public CarryOnTest {
 protected:
  static constexpr const char* key = "carry-on-key";
  static constexpr const char* id = "4E5D7C11-2B3A-4C5D-8E9F-0A1B2C3D4E5F";

  void openWithKeys() {
    rig = Studio::Rig::open(account, church, folders, lock, RigFixtures::churchInputs(),
                            [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; },
                            defaults, keys, false, StreamBase::CanvasSize::hd, main,
                            [this](const Telemetry::TelemetryEvent& event) {
                              events.push_back(event);
                            });
  }

  // The church saved its server with the key on an earlier day.
  void saveTheServer() {
    openWithKeys();
    ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
    const Studio::SavedDestination server(
        id, Studio::SavedDestination::Kind::custom, std::nullopt,
        Platform::Url("rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live"));
    ASSERT_EQ(rig->session().add(server, key), std::nullopt);
    endService();
    rig->shutdown();
    rig.reset();
  }

  Studio::SecretStore keys = Studio::SecretStore::memory();
  TestSupport::NginxRtmpServer nginx{folder / "nginx", key, {}, true};
};

TEST_F(CarryOnOverNginx, TheBannerTurnsReconnectingIntoReconnectedAndOKRemovesIt) {
  saveTheServer();
  Entry streamed = entry();
  streamed.destinations = {"Other server"};
  streamed.destinationIDs = std::vector<std::string>{id};
  std::filesystem::create_directories(folders.root);
  std::ofstream(folders.place().journal, std::ios::binary) << streamed.fileText();
  openWithKeys();
  view = std::make_unique<CarryOnView>(main, *rig, &window);
  view->resize(1000, 760);
  view->show();
  CarriedOnBanner banner(main, *rig, &window);
  banner.resize(700, 80);
  ready();
  EXPECT_EQ(text("carryon.stream")->text(), "Other server, same stream key");
  EXPECT_EQ(text("carryon.detail")->text(), "Carry on to go back on air and keep recording.");

  pressReturn();
  ASSERT_TRUE(rig->afterCrash().carried());
  EXPECT_TRUE(banner.isVisibleTo(&window));
  // The stream may already be back by the time the banner is first read.
  const QStringList first = banner.lines();
  ASSERT_EQ(first.size(), 2);
  EXPECT_EQ(first[0], "Recording continues as part 2.");
  EXPECT_TRUE(first[1] == "Other server is reconnecting." ||
              first[1] == "Other server reconnected.")
      << first[1].toStdString();
  if (first[1] == "Other server is reconnecting.") {
    ViewTests::saveGrab(banner, "Sheets", "carriedon-reconnecting");
  }
  ASSERT_TRUE(settledUntil([&] {
    return banner.lines() ==
           QStringList{"Recording continues as part 2.", "Other server reconnected."};
  })) << banner.lines().join(" | ").toStdString();
  ViewTests::saveGrab(banner, "Sheets", "carriedon-reconnected");
  ASSERT_TRUE(settledUntil([&] { return nginx.recordings().size() == 1; }));

  QTest::mouseClick(banner.findChild<QovButton*>("carriedon.ok"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(banner.isVisibleTo(&window));
  endService();
}

}  // namespace
