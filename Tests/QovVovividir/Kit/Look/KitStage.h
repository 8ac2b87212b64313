#pragma once

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <string_view>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace KitTests {

// The controls under test side by side on the canvas colour; its pictures go to grabs/Kit/.
class Stage : public ViewTests::CanvasStage {
 public:
  Stage() : row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(10, 10, 10, 10);
    row_->setSpacing(10);
  }

  template <class Control>
  Control* add(Control* control) {
    row_->addWidget(control, 0, Qt::AlignVCenter);
    return control;
  }

  // Saves the window as grabs/Kit/<state>.png and reads the file back as it was saved.
  QImage grab(std::string_view state) { return ViewTests::savedGrab(*this, "Kit", state); }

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
