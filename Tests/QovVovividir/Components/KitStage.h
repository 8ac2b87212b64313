#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>

#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Support/Grabs.h"

namespace KitTests {

// A window of the canvas colour holding the controls under test side by side, so their
// pictures show them over the background they are drawn on in the studio.
class Stage : public QWidget {
 public:
  Stage() {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    setPalette(colours);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(10, 10, 10, 10);
    row_->setSpacing(10);
  }

  // The pointer leaves the window with it, so the next stage starts with nothing under it.
  ~Stage() override {
    if (isVisible()) QTest::mouseMove(this, QPoint(-40, -40));
    QApplication::processEvents();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  template <class Control>
  Control* add(Control* control) {
    row_->addWidget(control, 0, Qt::AlignVCenter);
    return control;
  }

  // Shown with the pointer on its margin, away from every control.
  void present() {
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    QTest::mouseMove(this, QPoint(2, 2));
    QApplication::processEvents();
  }

  // Saves the window as grabs/Kit/<state>.png and reads the file back as it was saved.
  QImage grab(std::string_view state) {
    const auto file = ViewTests::saveGrab(*this, "Kit", state);
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  }

 private:
  QHBoxLayout* row_;
};

// The colour of a control's point in a picture of the stage it stands on.
inline QColor sample(const QImage& picture, const QWidget& control, QPoint point) {
  return picture.pixelColor(control.mapTo(control.window(), point));
}

// `top` at its own opacity times `opacity`, over an opaque `under`.
inline QColor over(const QColor& top, double opacity, const QColor& under) {
  const double alpha = top.alphaF() * opacity;
  const auto mix = [&](double upper, double lower) { return upper * alpha + lower * (1 - alpha); };
  return QColor::fromRgbF(static_cast<float>(mix(top.redF(), under.redF())),
                          static_cast<float>(mix(top.greenF(), under.greenF())),
                          static_cast<float>(mix(top.blueF(), under.blueF())));
}

// Colours within `slack` of each other in every channel (0-255).
inline bool near(const QColor& seen, const QColor& wanted, int slack = 2) {
  return std::abs(seen.red() - wanted.red()) <= slack &&
         std::abs(seen.green() - wanted.green()) <= slack &&
         std::abs(seen.blue() - wanted.blue()) <= slack;
}

inline std::string describe(const QColor& colour) { return colour.name().toStdString(); }

// The pointer onto the control, as a person moves it.
inline void pointAt(QWidget& control) {
  QTest::mouseMove(&control, control.rect().center());
  QApplication::processEvents();
}

}  // namespace KitTests
