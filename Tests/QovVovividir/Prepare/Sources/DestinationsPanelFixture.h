#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Prepare/Sources/DestinationsPanel.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/SavedDestinations.h"
#include "Studio/Support/RigFixture.h"

// The destinations panel over a church's real studio (RigFixture): its real service session,
// destinations in the defaults of the test's folder, stream keys in the store the test opens
// the studio with, counted at each read. The panel is shown 420 wide, as its page places it.
namespace DestinationsPanelTests {

using QovVovividir::DestinationsPanel;
using Studio::SavedDestination;
using Kind = Studio::SavedDestination::Kind;

class PanelTest : public RigFixtures::RigTest {
 protected:
  void TearDown() override {
    panel.reset();
    settle();
    RigTest::TearDown();
  }

  // The studio over that store of stream keys, each read of it counted.
  void openWith(Studio::SecretStore keys) {
    keys.read = [read = keys.read, reads = reads](const std::string& under) {
      ++*reads;
      return read(under);
    };
    rig = Studio::Rig::open(
        account, church, folders, lock, RigFixtures::churchInputs(),
        [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults, std::move(keys),
        false, StreamBase::CanvasSize::hd, main, [](const Telemetry::TelemetryEvent&) {});
  }

  void showPanel() {
    panel = std::make_unique<DestinationsPanel>(*rig);
    panel->setFixedWidth(420);
    panel->resize(420, 560);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
  }

  // Saves a destination with that key (none: saved, then its key taken away).
  void save(const std::string& id, Kind kind, const std::string& name,
            const std::optional<std::string>& address, const std::optional<std::string>& key) {
    ViewTests::saveDestination(*rig, id, kind, name, address, key);
  }

  // A destination the list holds without its having been saved (as an older build left it).
  void list(const SavedDestination& destination, const std::string& key) {
    std::vector<SavedDestination> destinations = rig->session().destinations();
    destinations.push_back(destination);
    rig->session().setDestinations(std::move(destinations));
    ASSERT_TRUE(rig->session().keys().save(key, destination.id));
  }

  // A service recorded only, once the studio is ready for it.
  void goLive() {
    ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
    ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
    settle();
  }
  void endService() {
    if (rig->session().isLive()) rig->session().end();
    EXPECT_TRUE(
        eventually([&] { return !rig->session().isLive() && !rig->session().isRecording(); }));
    settle();
  }

  // Runs the studio's queue and the window's events until both are idle.
  void settle() {
    for (int round = 0; round < 4; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  template <class Part = QWidget>
  Part* find(const std::string& identifier) const {
    return panel->findChild<Part*>(QString::fromStdString(identifier));
  }
  template <class Part = QWidget>
  Part& part(const std::string& identifier) const {
    Part* found = find<Part>(identifier);
    if (found == nullptr) ADD_FAILURE() << "no " << identifier;
    return *found;
  }
  QAbstractButton& button(const std::string& identifier) const {
    return part<QAbstractButton>(identifier);
  }
  QString keyState(const std::string& id) const {
    return part<QovVovividir::OneLineText>("destinations." + id + ".key.state").text();
  }
  // The row's last test sentence; empty while none shows.
  QString said(const std::string& id) const {
    auto& sentence = part<QovVovividir::WrappedText>("destinations." + id + ".said");
    return sentence.isVisible() ? sentence.text() : QString();
  }

  static void click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
  }
  void test(const std::string& id) { click(button("destinations." + id + ".test")); }
  // Waits until no row's button reads "Testing…". The session tries one destination after the
  // other, and a silent server takes its 10 s.
  bool answered() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    while (std::chrono::steady_clock::now() < deadline) {
      settle();
      const QList<QAbstractButton*> buttons = panel->findChildren<QAbstractButton*>();
      if (std::none_of(buttons.begin(), buttons.end(), [](QAbstractButton* each) {
            return each->text() == QString::fromUtf8("Testing…");
          })) {
        return true;
      }
      QTest::qWait(5);
    }
    return false;
  }

  // The remove alert of that row, asked.
  QMessageBox& askToRemove(const std::string& id) {
    click(button("destinations." + id + ".remove"));
    if (panel->alert() == nullptr) ADD_FAILURE() << "no alert for " << id;
    return *panel->alert();
  }
  void answer(QMessageBox& alert, const char* choice) {
    for (QAbstractButton* each : alert.buttons()) {
      if (each->text() == QString::fromLatin1(choice)) click(*each);
    }
    settle();
  }

  std::filesystem::path grab(std::string_view state) {
    return ViewTests::saveGrab(*panel, "Sources", std::string("destinations-").append(state));
  }

  std::shared_ptr<int> reads = std::make_shared<int>(0);
  std::unique_ptr<DestinationsPanel> panel;
};

}  // namespace DestinationsPanelTests
