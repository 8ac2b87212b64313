#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/OpenedAddresses.h"
#include "QovVovividir/Support/SavedDestinations.h"
#include "QovVovividir/ThisSunday/Checks/CheckEverything.h"
#include "QovVovividir/ThisSunday/Checks/CheckRow.h"
#include "QovVovividir/ThisSunday/Checks/FineChecks.h"
#include "QovVovividir/ThisSunday/Checks/TickLabel.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "SceneCore/ShowBuilders.h"
#include "StreamBase/InputHealth.h"
#include "Studio/Setup/SundayActions.h"

// The check step's views over a church's real studio (the rig over a temporary folder: real
// Sunday actions, session, health board, monitors and renderer; scripted inputs whose health
// the test chooses), the screen's real model on a clock the test sets, and desktop actions whose
// web addresses are taken instead of opened.
namespace CheckEverythingTests {

using HealthWatch::HealthState;
using QovVovividir::CheckEverything;
using QovVovividir::CheckRow;
using QovVovividir::ThisSundayModel;
using StreamBase::InputHealth;
using StreamBase::SourceID;
using Kind = Studio::SavedDestination::Kind;
using InputKind = Studio::SavedInput::Kind;

using ViewTests::OpenedAddresses;

// The church's two cameras, without the sound desk.
inline Studio::SavedInputs::List camerasOnly() {
  Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
  std::erase_if(inputs,
                [](const Studio::SavedInput& input) { return input.kind == InputKind::sound; });
  return inputs;
}

// The front camera alone.
inline Studio::SavedInputs::List frontCameraOnly() {
  Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
  std::erase_if(inputs, [](const Studio::SavedInput& input) { return input.id != "camA"; });
  return inputs;
}

// A part named "Part n" with id "pn" showing those cameras, one layer each, under the layers
// given.
inline SceneCore::Scene part(int number, const std::vector<std::string>& cameras,
                             std::vector<SceneCore::Layer> layers = {}) {
  for (const std::string& camera : cameras) {
    layers.push_back(ShowBuilders::picture(camera + "-in-p" + std::to_string(number), camera));
  }
  return ScenesFixtures::namedScene("p" + std::to_string(number), "Part " + std::to_string(number),
                                    "Worship", layers);
}

class CheckEverythingTest : public ScenesFixtures::ScenesTest {
 protected:
  void TearDown() override {
    if (scroller) scroller->takeWidget();
    scroller.reset();
    list.reset();
    settleAll();
    model.reset();
    ScenesTest::TearDown();
  }

  // The studio over those parts, its cameras reporting those healths as they start (a camera
  // left out reports none: it is not running).
  void openChurch(const std::vector<SceneCore::Scene>& parts,
                  const std::map<std::string, InputHealth>& healths = {},
                  Studio::SavedInputs::List inputs = RigFixtures::churchInputs()) {
    for (const auto& [camera, health] : healths)
      maker->healths.insert_or_assign(SourceID(camera), health);
    SceneCore::SceneSetup show;
    show.scenes = parts;
    openShow(show, std::move(inputs));
    model = std::make_unique<ThisSundayModel>(defaults, [this] { return now(); });
    settleAll();
  }

  void save(const std::string& id, Kind kind, const std::string& name,
            const std::optional<std::string>& key,
            const std::optional<std::string>& address = "rtmp://127.0.0.1:1/live") {
    ViewTests::saveDestination(*rig, id, kind, name, address, key);
    settleAll();
  }

  void showList(int columns = 2, QSize size = {760, 900}) {
    list = std::make_unique<CheckEverything>(*rig, *model, desktop, columns);
    list->resize(size);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    settleAll();
  }
  // The list in a scrolling card, as its hosts show a list longer than the window.
  void showScrolledList(int columns, QSize size) {
    list = std::make_unique<CheckEverything>(*rig, *model, desktop, columns);
    scroller.reset(QovVovividir::cardScroll(list.get()));
    scroller->resize(size);
    scroller->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scroller.get()));
    settleAll();
  }

  // Moves the studio's clock on by whole seconds, each one's redraw shown.
  void tick(int seconds = 1) {
    for (int second = 0; second < seconds; ++second) {
      main.advance(1);
      settleAll();
    }
  }

  // The ids of the rows shown, top to bottom, and of the fine checks, in order.
  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (const CheckRow* row : list->rows()) {
      if (row->isVisibleTo(list.get())) ids.push_back(row->check().id);
    }
    return ids;
  }
  std::vector<std::string> fineIds() const {
    std::vector<std::string> ids;
    for (const QovVovividir::TickLabel* label : list->fine().labels()) {
      if (label->isVisibleTo(list.get())) {
        ids.push_back(
            label->objectName().toStdString().substr(std::string("sunday.check.").size()));
      }
    }
    return ids;
  }
  // The headers shown, top to bottom.
  std::vector<std::string> headers() const {
    std::vector<std::string> shown;
    for (HealthState state : {HealthState::fix, HealthState::look, HealthState::good}) {
      const QLabel& header = list->headerOf(state);
      if (header.isVisibleTo(list.get())) shown.push_back(header.text().toStdString());
    }
    return shown;
  }

  // The row of the check of that id; none when it shows no row. Rows have no meta-object of
  // their own, so they are found by name and checked by cast.
  CheckRow* row(const std::string& id) const {
    const QString name = QString::fromStdString("sunday.check." + id);
    for (QWidget* each : list->findChildren<QWidget*>(name)) {
      if (auto* found = dynamic_cast<CheckRow*>(each)) return found;
    }
    return nullptr;
  }

  // Presses the button of the row of that id, as the pointer does, and lets the studio answer.
  void press(QWidget& within, const std::string& id) {
    auto* button = within.findChild<QAbstractButton*>(
        QString::fromStdString("sunday.check." + id + ".button"));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  // What the studio checks now, as the list reads it.
  std::vector<Studio::SundayCheck> checks() const { return rig->sunday().checks(now()); }

  std::filesystem::path grab(std::string_view state) {
    return ViewTests::saveGrab(*list, "SundayChecks", state);
  }

  // The studio's clock as the wall clock: Sunday 27 December 2026, 14:30 UTC, when it starts.
  Platform::Date now() const { return start.advanced(main.now().seconds()); }

  const Platform::Date start{820'074'600};
  OpenedAddresses opened{{QStringLiteral("https"), QStringLiteral("http")}};
  // A bus that is never connected: only web addresses are opened here.
  QovVovividir::DesktopActions desktop{QDBusConnection(QStringLiteral("check step no bus"))};
  std::unique_ptr<ThisSundayModel> model;
  std::unique_ptr<CheckEverything> list;
  std::unique_ptr<QScrollArea> scroller;
};

}  // namespace CheckEverythingTests
