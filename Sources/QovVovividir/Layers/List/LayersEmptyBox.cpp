/*
 * Builds and paints the box that stands where layer rows would be. The constructor lays out the
 * label and the button once, setContent() then changes the sentence and shows or hides the button,
 * and paintEvent() draws the panel and its dashed edge behind them.
 */
#include "QovVovividir/Layers/List/LayersEmptyBox.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double radius = 10;
constexpr double line = 1;
constexpr double dash = 4;

}  // namespace

LayersEmptyBox::LayersEmptyBox(std::function<void()> add, QWidget* parent)
    : QWidget(parent),
      text_(new QLabel(this)),
      add_(new QovButton("Add layer", {QovButtonStyle::Kind::secondary, 36, false}, this)) {
  setMinimumHeight(leastHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  text_->setObjectName(QStringLiteral("layers.empty"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  text_->setFont(Theme::body());
  QPalette colours = text_->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  text_->setPalette(colours);
  add_->setObjectName(QStringLiteral("layers.empty.add"));
  add_->setSymbol("plus", false);
  // An empty callback is allowed: calling an empty std::function would throw, so the click then
  // does nothing.
  QObject::connect(add_, &QAbstractButton::clicked, this, [add = std::move(add)] {
    if (add) add();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  // Equal stretches above and below keep the label and button in the middle when the box is higher
  // than they need.
  column->addStretch(1);
  column->addWidget(text_);
  column->addWidget(add_, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

void LayersEmptyBox::setContent(const QString& text, bool offersAdd) {
  text_->setText(text);
  add_->setVisible(offersAdd);
}

void LayersEmptyBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, radius, Theme::panel());
  // Inside the edge; Qt counts a dash pattern in line widths.
  QPen outline(Theme::hairline(), line);
  outline.setDashPattern({dash / line, dash / line});
  // A pen is centred on its path, so the path moves in by half the line: 0.5 here, with a corner
  // radius of 9.5. On the box's own edge, half the stroke would be clipped.
  const double inset = line / 2;
  QPainterPath edge;
  edge.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
  painter.strokePath(edge, outline);
}

}  // namespace QovVovividir
