#pragma once

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "QovVovividir/Kit/Look/Theme.h"

namespace ViewTests {

// A window of the canvas colour, so that controls under test are drawn over the background
// they have in the studio. Each stage lays its controls out its own way.
class CanvasStage : public QWidget {
 public:
  CanvasStage() {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    setPalette(colours);
  }

  // The pointer leaves the window with it, so the next stage starts with nothing under it.
  ~CanvasStage() override {
    if (isVisible()) QTest::mouseMove(this, QPoint(-40, -40));
    QApplication::processEvents();
  }
  CanvasStage(const CanvasStage&) = delete;
  CanvasStage& operator=(const CanvasStage&) = delete;

  // Shown with the pointer on its margin, away from every control.
  void present() {
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    QTest::mouseMove(this, QPoint(2, 2));
    QApplication::processEvents();
  }
};

}  // namespace ViewTests
