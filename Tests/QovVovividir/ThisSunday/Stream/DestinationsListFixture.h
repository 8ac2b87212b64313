#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/SavedDestinations.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Stream/DestinationsList.h"
#include "Studio/Support/RigFixture.h"

// The This Sunday destinations step over a church's real studio (RigFixture): its real service
// session and Sunday actions, destinations in the defaults of the test's folder, stream keys in
// the store the test opens the studio with, and the screen's real model. The destination sheet
// is opened from the model's flags as the screen does, and closing it clears them.
namespace DestinationsListTests {

using QovVovividir::DestinationsList;
using QovVovividir::EditableRow;
using Studio::SavedDestination;
using Kind = Studio::SavedDestination::Kind;

// What one row shows, as a person reads it.
struct RowReading {
  std::string identifier;
  std::string name;
  std::optional<std::string> status;
  bool warn = false;
  std::optional<std::string> action;
  bool operator==(const RowReading&) const = default;
};

inline void PrintTo(const RowReading& row, std::ostream* out) {
  *out << "{" << row.identifier << ", " << row.name << ", " << row.status.value_or("-") << ", "
       << (row.warn ? "warn" : "quiet") << ", " << row.action.value_or("-") << "}";
}

class DestinationsListTest : public RigFixtures::RigTest {
 protected:
  void TearDown() override {
    delete sheet.data();
    list.reset();
    model.reset();
    settle();
    RigTest::TearDown();
  }

  // The studio over that store of stream keys, and the screen's model.
  void openWith(Studio::SecretStore keys) {
    rig = Studio::Rig::open(
        account, church, folders, lock, RigFixtures::churchInputs(),
        [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults, std::move(keys),
        false, StreamBase::CanvasSize::hd, main, [](const Telemetry::TelemetryEvent&) {});
    model = std::make_unique<QovVovividir::ThisSundayModel>(defaults);
  }

  void showList() {
    list = std::make_unique<DestinationsList>(*rig, *model);
    list->resize(520, 360);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    settle();
  }

  // Saves a destination with that key (none: saved, then its key taken away).
  void save(const std::string& id, Kind kind, const std::string& name,
            const std::optional<std::string>& address, const std::optional<std::string>& key) {
    ViewTests::saveDestination(*rig, id, kind, name, address, key);
  }

  // Runs the studio's queue and the window's events until both are idle.
  void settle() {
    for (int round = 0; round < 4; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  // Every row of the list with that identifier, top to bottom.
  std::vector<EditableRow*> rowsNamed(const std::string& identifier) const {
    std::vector<EditableRow*> rows;
    for (QWidget* each : list->findChildren<QWidget*>()) {
      auto* row = dynamic_cast<EditableRow*>(each);
      if (row != nullptr && row->isVisible() && row->objectName().toStdString() == identifier) {
        rows.push_back(row);
      }
    }
    std::sort(rows.begin(), rows.end(),
              [](EditableRow* one, EditableRow* other) { return one->y() < other->y(); });
    return rows;
  }
  // Every shown row, top to bottom.
  std::vector<RowReading> rows() const {
    std::vector<RowReading> readings;
    std::vector<EditableRow*> shown;
    for (QWidget* each : list->findChildren<QWidget*>()) {
      auto* row = dynamic_cast<EditableRow*>(each);
      if (row != nullptr && row->isVisible()) shown.push_back(row);
    }
    std::sort(shown.begin(), shown.end(),
              [](EditableRow* one, EditableRow* other) { return one->y() < other->y(); });
    for (EditableRow* row : shown) readings.push_back(reading(*row));
    return readings;
  }
  static RowReading reading(const EditableRow& row) {
    const EditableRow::Inputs& inputs = row.inputs();
    std::optional<std::string> action;
    if (inputs.primary) action = inputs.primary->title;
    return {row.objectName().toStdString(), inputs.name, inputs.status, inputs.warn, action};
  }
  // The one destination row named so.
  EditableRow& row(const std::string& name) const {
    for (QWidget* each : list->findChildren<QWidget*>()) {
      auto* found = dynamic_cast<EditableRow*>(each);
      if (found != nullptr && found->isVisible() && found->inputs().name == name) return *found;
    }
    ADD_FAILURE() << "no row " << name;
    throw std::runtime_error("no row " + name);
  }
  std::string status(const std::string& name) const {
    return row(name).inputs().status.value_or("");
  }

  static void click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
  }
  // Presses the row's button, as a person does, without letting the studio answer.
  void press(const std::string& name) {
    EditableRow& pressed = row(name);
    auto* button = pressed.findChild<QAbstractButton*>(pressed.objectName() + ".primary");
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    click(*button);
  }
  // Chooses the item of that title of the row's menu.
  void choose(const std::string& name, const std::string& title) {
    QAction* found = nullptr;
    for (QAction* item : row(name).menu().actions()) {
      if (item->text().replace("&&", "&").toStdString() == title) found = item;
    }
    ASSERT_NE(found, nullptr) << title;
    found->trigger();
    settle();
  }
  std::vector<std::string> menu(const std::string& name) const {
    std::vector<std::string> titles;
    for (QAction* item : row(name).menu().actions()) {
      titles.push_back(item->text().replace("&&", "&").toStdString());
    }
    return titles;
  }

  // Waits until the studio runs no connection test.
  bool answered(std::chrono::seconds longest = std::chrono::seconds(45)) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    while (std::chrono::steady_clock::now() < deadline) {
      settle();
      if (rig->sunday().testing().empty()) return true;
      QTest::qWait(5);
    }
    return false;
  }

  // Opens the destination sheet the model's flags ask for, as the screen does; its close
  // clears them.
  QovVovividir::DestinationSheet& presentSheet() {
    const std::optional<std::string> editing = model->addingKeyFor.get();
    EXPECT_TRUE(editing.has_value() || model->addingDestination.get()) << "no sheet asked for";
    sheet = new QovVovividir::DestinationSheet(*rig, editing, [this] {
      model->addingKeyFor.set(std::nullopt);
      model->addingDestination.set(false);
      sheet->deleteLater();
    });
    sheet->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.data()));
    return *sheet;
  }
  // Saves the open sheet with those values; a field given none is left as it is.
  void saveSheet(std::optional<Kind> kind, const std::optional<std::string>& name,
                 const std::optional<std::string>& address, const std::string& key) {
    QovVovividir::DestinationSheet& open = *sheet;
    if (kind) {
      auto* tile = open.findChild<QWidget*>(
          QString::fromStdString("destination.kind." + std::string(Studio::rawValue(*kind))));
      ASSERT_NE(tile, nullptr);
      click(*tile);
    }
    const auto type = [&](const char* identifier, const std::string& text) {
      auto* field = open.findChild<QLineEdit*>(identifier);
      ASSERT_NE(field, nullptr) << identifier;
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Backspace);
      QTest::keyClicks(field, QString::fromStdString(text));
    };
    if (name) type("destination.name", *name);
    if (address) type("destination.address", *address);
    type("destination.key", key);
    auto* saveButton = open.findChild<QAbstractButton*>("destination.save");
    ASSERT_NE(saveButton, nullptr);
    click(*saveButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
  }

  std::filesystem::path grab(std::string_view state) {
    return ViewTests::saveGrab(*list, "SundayStream", std::string("destinations-").append(state));
  }

  std::unique_ptr<QovVovividir::ThisSundayModel> model;
  std::unique_ptr<DestinationsList> list;
  QPointer<QovVovividir::DestinationSheet> sheet;
};

}  // namespace DestinationsListTests
