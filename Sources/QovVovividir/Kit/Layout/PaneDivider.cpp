/*
 * Turns mouse travel on a band into a new pane size, written through the owner's functions. A
 * press only records its position; the first move of at least one point starts the drag, later
 * moves write sizes, and release ends it and calls `done_`. `start_` doubles as the drag flag, so
 * it is set before the readout is placed and cleared before `done_` runs. The readout belongs to
 * the window and is created and deleted with each drag.
 */
#include "QovVovividir/Kit/Layout/PaneDivider.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double readoutHeight = 20;
constexpr double readoutPadding = 8;
constexpr double gripLength = 24;
constexpr double gripWidth = 3;

// The size as a whole number of points, the fraction dropped; a size beyond what the readout
// can write shows as the nearest it can.
long long wholePoints(double size) {
  // NaN passes through clamp unchanged, and converting it to an integer is undefined, so it is
  // handled first. The limit of 9.0e18 lies just under the largest long long, about 9.22e18, so
  // infinities convert too.
  if (std::isnan(size)) return 0;
  constexpr double largest = 9.0e18;
  return static_cast<long long>(std::trunc(std::clamp(size, -largest, largest)));
}

// "<label> <size> px" on a capsule of `Theme::text`, always at its natural width.
class Readout final : public QWidget {
 public:
  explicit Readout(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(Theme::label());
  }

  // Hides QWidget::show, which is called inside once the text and size are set. It resizes before
  // returning, so the caller can centre the readout by its new width.
  void show(const QString& text) {
    text_ = text;
    const double width = QFontMetricsF(font()).horizontalAdvance(text_) + 2 * readoutPadding;
    resize(static_cast<int>(std::ceil(width)), static_cast<int>(readoutHeight));
    update();
    QWidget::show();
    raise();
  }

  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, Theme::text());
    painter.setPen(Theme::canvas());
    painter.drawText(box, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

}  // namespace

PaneDivider::PaneDivider(bool vertical, const QString& label, Size size, Range range,
                         double reset, double grows, std::function<void()> done, QWidget* parent)
    : QWidget(parent),
      vertical_(vertical),
      label_(label),
      size_(std::move(size)),
      range_(range),
      reset_(reset),
      grows_(grows),
      done_(std::move(done)) {
  setObjectName(QStringLiteral("pane.") + label_);
  setAccessibleName(QStringLiteral("Resize ") + label_);
  // Qt shows a widget's cursor exactly while the pointer is over it, and keeps it while a drag
  // that began here runs.
  setCursor(vertical_ ? Qt::SplitHCursor : Qt::SplitVCursor);
  if (vertical_) {
    setFixedWidth(thickness);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  } else {
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
}

// The readout is a child of the window, so it would outlive a band destroyed in mid-drag. If the
// window has already deleted it, the QPointer is null and the delete does nothing.
PaneDivider::~PaneDivider() { delete readout_; }

QSize PaneDivider::sizeHint() const {
  return vertical_ ? QSize(thickness, static_cast<int>(gripLength))
                   : QSize(static_cast<int>(gripLength), thickness);
}

QSize PaneDivider::minimumSizeHint() const { return sizeHint(); }

QString PaneDivider::readoutText() const {
  if (!dragging()) return {};
  return label_ + QStringLiteral(" %1 px").arg(wholePoints(size_.read()));
}

void PaneDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool lit = hovering_ || dragging();
  const QRectF band = QRectF(rect());
  const QPointF centre = band.center();

  const double line = lit ? 2 : 1;
  const QRectF lineBox = vertical_ ? QRectF(centre.x() - line / 2, 0, line, band.height())
                                   : QRectF(0, centre.y() - line / 2, band.width(), line);
  const QColor lineColour = dragging()   ? Theme::selection()
                            : hovering_ ? Theme::secondaryText()
                                        : Theme::hairline();
  painter.fillRect(lineBox, lineColour);

  const QSizeF grip = vertical_ ? QSizeF(gripWidth, gripLength) : QSizeF(gripLength, gripWidth);
  const QRectF gripBox(centre - QPointF(grip.width() / 2, grip.height() / 2), grip);
  QPainterPath capsule;
  capsule.addRoundedRect(gripBox, gripWidth / 2, gripWidth / 2);
  painter.fillPath(capsule, lit ? Theme::text() : Theme::tertiaryText());
}

void PaneDivider::enterEvent(QEnterEvent*) {
  hovering_ = true;
  update();
}

void PaneDivider::leaveEvent(QEvent*) {
  hovering_ = false;
  update();
}

void PaneDivider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Global coordinates, because the band itself moves as the pane is resized and local ones would
  // shift under the pointer.
  pressedAt_ = event->globalPosition();
}

void PaneDivider::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
  dragTo(event->globalPosition());
}

void PaneDivider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Takes in the last bit of travel before the end, but only for a drag under way, so that a plain
  // click cannot start one at release.
  if (pressedAt_ && dragging()) dragTo(event->globalPosition());
  pressedAt_.reset();
  endDrag();
}

void PaneDivider::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The second press of a double-click starts no drag of its own.
  pressedAt_.reset();
  // The reset value is written as given, without passing through `range_`. The release that
  // follows finds no drag, so `done_` runs once for the reset.
  size_.write(reset_);
  if (done_) done_();
}

// The owner's layout may move or resize the band after a size is written; these two events keep
// the readout centred on it.
void PaneDivider::moveEvent(QMoveEvent*) { placeReadout(); }

void PaneDivider::resizeEvent(QResizeEvent*) { placeReadout(); }

void PaneDivider::dragTo(QPointF global) {
  const QPointF travel = global - *pressedAt_;
  if (!dragging()) {
    // A press that moves less than a point is a click, not a drag.
    if (std::hypot(travel.x(), travel.y()) < 1) return;
    start_ = size_.read();
    if (!readout_) readout_ = new Readout(window());
  }
  const double along = vertical_ ? travel.x() : travel.y();
  // Counted from the size at the start of the drag and the whole travel since the press, so no
  // rounding or clamping builds up between moves. From 300, a travel of 40 with `grows_` at -1
  // wants 260; with a lower bound of 280 the pane gets 280, and grows again only once the pointer
  // is back within 20 of the press.
  const double wanted = *start_ + along * grows_;
  // When the bounds cross, the upper one wins; std::clamp would be undefined there.
  size_.write(std::min(std::max(wanted, range_.lower), range_.upper));
  placeReadout();
  update();
}

void PaneDivider::endDrag() {
  if (!dragging()) return;
  // Cleared first, so that `dragging()` is already false when `done_` is called.
  start_.reset();
  delete readout_;
  update();
  if (done_) done_();
}

void PaneDivider::placeReadout() {
  // The cast holds because `dragTo` is the one place that fills `readout_`, with a Readout.
  auto* readout = static_cast<Readout*>(readout_.data());
  if (!readout || !dragging()) return;
  readout->show(readoutText());
  // The readout is positioned in its parent's coordinates, so the band's centre is mapped there
  // first.
  const QPoint centre = mapTo(readout->parentWidget(), rect().center());
  readout->move(centre.x() - readout->width() / 2, centre.y() - readout->height() / 2);
}

}  // namespace QovVovividir
