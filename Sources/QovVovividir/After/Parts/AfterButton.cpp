/*
 * Draws a button from two parts: `ButtonFace` paints the box and decides which points count as a
 * hit, and a hidden `ButtonWords` child supplies the widths and paints the title and icon. Clicks
 * arrive through Qt's own `clicked` signal.
 */
#include "QovVovividir/After/Parts/AfterButton.h"

#include <QPainter>

#include <utility>

#include "QovVovividir/After/Parts/ButtonWords.h"
#include "QovVovividir/Kit/Controls/ButtonFace.h"

namespace QovVovividir {

using ButtonFace::padding;

AfterButton::AfterButton(const QString& title, std::optional<std::string> icon,
                         QovButtonStyle::Kind kind, int height, std::optional<int> minWidth,
                         bool fills, std::optional<QColor> colour, const QString& id,
                         std::function<void()> action, QWidget* parent)
    : HoverButton(parent),
      style_{.kind = kind, .height = height, .fills = false, .title = colour},
      words_(new ButtonWords(title, std::move(icon), height, minWidth, fills, colour, this)) {
  words_->hide();
  setText(title);
  setObjectName(id);
  if (fills) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    // Taken once, so `words_` must already exist. Words 80 wide with 12 a side fix the width at
    // 104. A fixed width also makes `AfterCard` keep the button at the leading edge, where a
    // filling one spans the column.
    setFixedSize(sizeHint());
  }
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    // An empty `action` is allowed and makes a press do nothing; calling an empty `std::function`
    // would throw.
    if (action) action();
  });
}

QSize AfterButton::sizeHint() const {
  return {words_->sizeHint().width() + 2 * padding, style_.height};
}

QSize AfterButton::minimumSizeHint() const {
  return {words_->minimumSizeHint().width() + 2 * padding, style_.height};
}

void AfterButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box(rect());
  // The box goes first because the words are painted over it.
  ButtonFace::paintBox(painter, box, style_, hovering(), isDown(), isEnabled());
  words_->paintWords(painter, box.adjusted(padding, 0, -padding, 0), style_.titleColour());
}

bool AfterButton::hitButton(const QPoint& position) const {
  return ButtonFace::hits(QRectF(rect()), QPointF(position));
}

}  // namespace QovVovividir
