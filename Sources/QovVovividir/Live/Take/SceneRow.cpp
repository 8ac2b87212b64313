/*
 * Draws one scene as a button made of child widgets that ignore the mouse. The row holds the
 * marker colour and its bar reads it back at paint time, so setMarker() stores first and then
 * repaints the bar. Painting and hit testing share one rounded shape, which keeps the clickable
 * area equal to the filled one.
 */
#include "QovVovividir/Live/Take/SceneRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {
namespace {

// Used by both paintEvent() and hitButton(); the two must keep the same radius.
constexpr double rowRadius = 10;
constexpr int leastHeight = 52;

// The bar at the row's leading edge, 4 × 28 pt with corners of 2 pt, in the row's marker colour.
class MarkerBar final : public QWidget {
 public:
  // Keeps a reference to the row rather than a colour; the bar is the row's child.
  explicit MarkerBar(const SceneRow& row) : row_(row) { setFixedSize(4, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A fully transparent marker means none, and the bar keeps its place in the layout so titles
    // stay aligned.
    if (row_.marker().alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect()), 2, 2);
    painter.fillPath(bar, row_.marker());
  }

 private:
  const SceneRow& row_;
};

}  // namespace

SceneRow::SceneRow(int number, const QString& title, const std::string& type, QWidget* parent)
    : HoverButton(parent) {
  setObjectName(QStringLiteral("scene.%1").arg(number));
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(leastHeight);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(8);
  bar_ = new MarkerBar(*this);
  row->addWidget(bar_, 0, Qt::AlignVCenter);
  row->addWidget(new SceneArtView(type, 32), 0, Qt::AlignVCenter);
  title_ = new OneLineText(title, Theme::controlTitle(), Theme::text(), 1);
  // The title takes the room the key cap leaves and is cut there, never widening the column.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 1, Qt::AlignVCenter);
  row->addSpacing(4);
  // Key caps carry single digits, so row 9 has one and row 10 has none.
  if (number >= 1 && number <= 9) {
    row->addWidget(new KeyCap(QString::number(number)), 0, Qt::AlignVCenter);
  }
  // The parts only show; the row takes every press.
  for (QWidget* part : findChildren<QWidget*>()) part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SceneRow::setMarker(QColor colour) {
  if (marker_ == colour) return;
  marker_ = colour;
  // Only the bar depends on the marker, so the rest of the row is not repainted.
  bar_->update();
}

QString SceneRow::drawnTitle() const { return title_->drawnText(); }

void SceneRow::paintEvent(QPaintEvent*) {
  if (!hovering() && !isDown()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), rowRadius, Theme::hover());
}

bool SceneRow::hitButton(const QPoint& position) const {
  return roundedBoxContains(QRectF(rect()), rowRadius, QPointF(position) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
