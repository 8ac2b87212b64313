/*
 * Draws the knob from a fraction and turns pointer positions back into fractions, with knobTop()
 * and positionAt() as the two directions of one mapping. A drag only reports its position through
 * `set_`; the knob moves when the owner answers with setFraction(). The accessible interface reads
 * the owner's words from speech() each time it is asked, so it keeps no text of its own.
 */
#include "QovVovividir/Prepare/Sound/SoundFader.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double trackWidth = 4;
constexpr double knobWidth = 22;

// Not a number is tested first, because std::clamp would pass it through unchanged.
double drawn(double fraction) { return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0); }

// The slider assistive technology finds: the owner's label and words, and its steps.
class FaderAccessible final : public QAccessibleWidget {
 public:
  explicit FaderAccessible(SoundFader& fader)
      : QAccessibleWidget(&fader, QAccessible::Slider), fader_(fader) {}

  QString text(QAccessible::Text kind) const override {
    const SoundFader::Speech& speech = fader_.speech();
    if (kind == QAccessible::Name) return speech.label;
    // An owner that gives no value function leaves the value to Qt's own answer.
    if (kind == QAccessible::Value && speech.value) return speech.value();
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return 0; }
  // Both this list and doAction() depend on `adjust`, so no action is offered that would do
  // nothing.
  QStringList actionNames() const override {
    if (!fader_.speech().adjust) return {};
    return {increaseAction(), decreaseAction()};
  }
  void doAction(const QString& name) override {
    const auto& adjust = fader_.speech().adjust;
    if (!adjust) return;
    if (name == increaseAction()) adjust(1);
    if (name == decreaseAction()) adjust(-1);
  }

 private:
  SoundFader& fader_;
};

QAccessibleInterface* faderAccessible(SoundFader& fader) { return new FaderAccessible(fader); }

}  // namespace

SoundFader::SoundFader(double fraction, Set set, Speech speech, QWidget* parent)
    : QWidget(parent), fraction_(fraction), set_(std::move(set)), speech_(std::move(speech)) {
  provideAccessible<SoundFader, faderAccessible>();
  setFixedWidth(faderWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void SoundFader::setFraction(double fraction) {
  // The drawn positions are compared, not the raw fractions: going from 1.2 to 1.5 stores 1.5 but
  // repaints nothing, as both are drawn at the top.
  const bool moves = drawn(fraction) != drawn(fraction_);
  fraction_ = fraction;
  if (moves) update();
}

double SoundFader::positionAt(double y, double height) {
  // The travel is at least 1, so a fader no taller than its knob does not divide by zero. At
  // height 160 it is 148, and a pointer at 80 gives 1 - 74 / 148 = 0.5.
  const double travel = std::max(height - knobHeight, 1.0);
  const double position = 1 - (y - knobHeight / 2) / travel;
  return std::isnan(position) ? 0 : std::clamp(position, 0.0, 1.0);
}

double SoundFader::knobTop(double fraction, double height) {
  // Zero is allowed here, as nothing is divided by it: on a fader shorter than the knob, the knob
  // stays at the top. At height 160 a fraction of 0.25 gives 148 - 37 = 111.
  const double travel = std::max(height - knobHeight, 0.0);
  return travel - travel * drawn(fraction);
}

void SoundFader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double h = height();
  QPainterPath track;
  track.addRoundedRect(QRectF((faderWidth - trackWidth) / 2, 0, trackWidth, h), trackWidth / 2,
                       trackWidth / 2);
  painter.fillPath(track, Theme::hover());
  QPainterPath knob;
  knob.addRoundedRect(QRectF((faderWidth - knobWidth) / 2, knobTop(fraction_, h), knobWidth, knobHeight),
                      3, 3);
  painter.fillPath(knob, Theme::text());
}

void SoundFader::mousePressEvent(QMouseEvent* event) { drag(event); }

void SoundFader::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) drag(event);
}

void SoundFader::drag(QMouseEvent* event) {
  // On a press, buttons() already includes the button that went down, so this one test serves
  // presses and moves alike.
  if (!(event->buttons() & Qt::LeftButton)) return;
  event->accept();
  if (set_) set_(positionAt(event->position().y(), height()));
}

}  // namespace QovVovividir
