#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Toolbar/ToolbarView.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Support/Grabs.h"

// The toolbar over a church's real studio, as wide as a 1440 pt window, its clocks read at a
// date the test sets (`at`); the bar redraws when the studio's queue moves a second on.
namespace ToolbarFixtures {

class ToolbarTest : public SheetFixtures::SheetTest {
 protected:
  void TearDown() override {
    toolbar.reset();
    SheetFixtures::SheetTest::TearDown();
  }

  void makeToolbar(int width = 1440) {
    toolbar = std::make_unique<QovVovividir::ToolbarView>(main, *rig, model, [this] { return at; });
    LiveTests::onCanvas(*toolbar);
    toolbar->resize(width, 52);
    toolbar->show();
    settle();
  }

  // One turn of the bar's one-second schedule.
  void tick() {
    main.advance(1.0);
    settle();
  }

  // Ticks until the condition holds, the stream's peers answering meanwhile in real time.
  bool tickedUntil(const std::function<bool()>& condition) {
    return eventually([&] {
      main.advance(1.0);
      QApplication::processEvents();
      return condition();
    });
  }

  QWidget* item(const char* id) const {
    auto* found = toolbar->findChild<QWidget*>(QString::fromLatin1(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
  }

  bool shown(const char* id) const {
    const QWidget* found = item(id);
    return found != nullptr && found->isVisibleTo(toolbar.get());
  }

  void press(const char* id) {
    auto* button = dynamic_cast<QAbstractButton*>(item(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisibleTo(toolbar.get())) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  QString buttonText(const char* id) const {
    auto* button = dynamic_cast<QAbstractButton*>(item(id));
    return button != nullptr ? button->text() : QString();
  }

  // The texts the bar shows as labels, left to right.
  std::vector<std::string> texts() const {
    std::vector<const QLabel*> shownLabels;
    for (const QLabel* label : toolbar->findChildren<QLabel*>()) {
      if (label->isVisibleTo(toolbar.get())) shownLabels.push_back(label);
    }
    std::sort(shownLabels.begin(), shownLabels.end(), [this](const QLabel* a, const QLabel* b) {
      return a->mapTo(toolbar.get(), QPoint()).x() < b->mapTo(toolbar.get(), QPoint()).x();
    });
    std::vector<std::string> read;
    for (const QLabel* label : shownLabels) read.push_back(label->text().toStdString());
    return read;
  }

  // The ids of the service buttons shown, left to right.
  std::vector<std::string> serviceButtons() const {
    std::vector<std::string> ids;
    for (const char* id : {"toolbar.nextservice", "toolbar.end", "toolbar.golive"}) {
      if (shown(id)) ids.emplace_back(id);
    }
    return ids;
  }

  std::string onAir() const {
    for (const QLabel* label : item("toolbar.onair")->findChildren<QLabel*>()) {
      if (label->isVisibleTo(toolbar.get())) return label->text().toStdString();
    }
    return {};
  }

  // The run opened this many seconds before the clocks are read.
  void liveFor(double seconds) {
    ASSERT_TRUE(rig->session().run().has_value());
    at = rig->session().run()->opened.advanced(seconds);
  }

  QovVovividir::LiveModel model;
  Platform::Date at = Platform::Date::now();
  std::unique_ptr<QovVovividir::ToolbarView> toolbar;
};

}  // namespace ToolbarFixtures
