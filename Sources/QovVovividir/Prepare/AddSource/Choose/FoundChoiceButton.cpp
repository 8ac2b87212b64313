#include "QovVovividir/Prepare/AddSource/Choose/FoundChoiceButton.h"

#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChoiceRow.h"

namespace QovVovividir {

namespace {

constexpr double ringWidth = 2;

// Drawn over the row, which covers whatever its button paints.
class FocusOutline final : public QWidget {
 public:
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
    const double half = ringWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), layerRowChromeRadius,
                            layerRowChromeRadius);
  }
};

// The row draws the card; its clicks are the button's.
QWidget* rowOf(const Studio::SourceChoice& choice, AddKind kind, bool picked) {
  auto* row = new ChoiceRow(choice, kind, picked, true);
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  return row;
}

}  // namespace

FoundChoiceButton::FoundChoiceButton(const Studio::SourceChoice& choice, AddKind kind, bool picked,
                                     QWidget* parent)
    : QAbstractButton(parent),
      choice_(choice),
      kind_(kind),
      picked_(picked),
      row_(rowOf(choice, kind, picked)) {
  setObjectName(QStringLiteral("addsource.choice.") + QString::fromStdString(choice.name));
  setAccessibleName(QString::fromStdString(choice.name));
  setText(QString::fromStdString(choice.name));
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(row_);
  ring_ = new FocusOutline(this);
}

void FoundChoiceButton::setPicked(bool picked) {
  if (picked == picked_) return;
  picked_ = picked;
  QWidget* fresh = rowOf(choice_, kind_, picked);
  delete layout()->replaceWidget(row_, fresh);
  delete row_;
  row_ = fresh;
  // Shown now, not when the layout gets round to it: a button without a visible row would be
  // laid out empty meanwhile, and the list around it would scroll back by its height.
  row_->show();
  ring_->raise();
}

void FoundChoiceButton::paintEvent(QPaintEvent*) {}

bool FoundChoiceButton::hitButton(const QPoint& point) const {
  return layerRowChromeContains(QRectF(rect()), QPointF(point) + QPointF(0.5, 0.5));
}

void FoundChoiceButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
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
