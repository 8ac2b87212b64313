/*
 * Makes plain-text labels for notices and recolours them in place.
 */
#include "QovVovividir/Kit/Text/NoticeText.h"

#include <QLabel>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

QLabel* noticeText(const QString& text, const QColor& colour, bool wraps, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(Theme::body());
  label->setWordWrap(wraps);
  // An unwrapped line keeps exactly its hinted size, so a layout neither stretches nor squeezes
  // it.
  if (!wraps) label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  label->setText(text);
  setNoticeColour(*label, colour);
  return label;
}

void setNoticeColour(QLabel& label, const QColor& colour) {
  // Setting a palette makes the label update itself, so an unchanged colour stops here.
  if (label.palette().color(QPalette::WindowText) == colour) return;
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, colour);
  label.setPalette(colours);
}

}  // namespace QovVovividir
