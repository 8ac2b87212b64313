/*
 * Paints a flat text button whose chosen look is set from outside. A click only runs the callback
 * and does not change chosen_, so the owner must call setChosen() once the choice has taken
 * effect.
 */
#include "QovVovividir/Live/Take/TransitionChoice.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

TransitionChoice::TransitionChoice(const QString& title, std::function<void()> choose,
                                   QWidget* parent)
    : HoverButton(parent) {
  setText(title);
  setFont(Theme::controlTitle());
  setMinimumHeight(32);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The callback is called without a check, so it must not be empty.
  connect(this, &QAbstractButton::clicked, this, [choose = std::move(choose)] { choose(); });
}

void TransitionChoice::setChosen(bool chosen) {
  // An unchanged state asks for no repaint, so the owner may call this on every refresh.
  if (chosen == chosen_) return;
  chosen_ = chosen;
  update();
}

QSize TransitionChoice::sizeHint() const {
  // The text's width plus 8 on either side; the height matches the minimum set above.
  return {QFontMetrics(font()).horizontalAdvance(text()) + 16, 32};
}

void TransitionChoice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 6, chosen_ ? Theme::hover() : Theme::control(),
                  Qt::transparent);
  painter.setPen(chosen_ ? Theme::text() : Theme::secondaryText());
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace QovVovividir
