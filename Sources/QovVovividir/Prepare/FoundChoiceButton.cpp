/*
 * Makes a checkable button whose look comes from a ChoiceRow laid over its whole area. The row
 * ignores the mouse, so the button gets the clicks, and hitButton() limits them to the shape of
 * the card. A separate outline widget lies over the row and is shown while the button has focus.
 */
#include "QovVovividir/Prepare/FoundChoiceButton.h"

#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Components/LayerRowChrome.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Prepare/ChoiceRow.h"

namespace QovVovividir {

namespace {

constexpr double ringWidth = 2;

// Drawn over the row, which covers whatever its button paints.
class FocusOutline final : public QWidget {
 public:
  // Hidden at first, and deaf to the mouse so that it never takes a click from the button below.
  explicit FocusOutline(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::selection(), ringWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen draws centred on its path, so the 2 wide ring is moved in by 1 on each side; otherwise
    // its outer half would be cut off at the widget's edge.
    const double half = ringWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), layerRowChromeRadius,
                            layerRowChromeRadius);
  }
};

}  // namespace

FoundChoiceButton::FoundChoiceButton(const Studio::SourceChoice& choice, AddKind kind, bool picked,
                                     QWidget* parent)
    : QAbstractButton(parent) {
  setObjectName(QStringLiteral("addsource.choice.") + QString::fromStdString(choice.name));
  setAccessibleName(QString::fromStdString(choice.name));
  setText(QString::fromStdString(choice.name));
  setCheckable(true);
  setChecked(picked);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  // The row draws the card; its clicks are the button's.
  auto* row = new ChoiceRow(choice, kind, picked, true);
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(row);
  ring_ = new FocusOutline(this);
}

// The base class leaves this pure virtual, so it needs a body; the row does the drawing.
void FoundChoiceButton::paintEvent(QPaintEvent*) {}

bool FoundChoiceButton::hitButton(const QPoint& point) const {
  // Tests the centre of the pixel: a click at (0, 0) is tested as (0.5, 0.5).
  return layerRowChromeContains(QRectF(rect()), QPointF(point) + QPointF(0.5, 0.5));
}

void FoundChoiceButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  // The outline is not in the layout, so it has to be resized by hand.
  ring_->setGeometry(rect());
}

void FoundChoiceButton::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  ring_->raise();
  ring_->show();
}

void FoundChoiceButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  ring_->hide();
}

}  // namespace QovVovividir
