#include "QovVovividir/Kit/Text/TitleText.h"

#include <QLabel>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

QLabel* titleText(const QString& text, double tracking, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Theme::secondaryText());
  label->setPalette(palette);
  // A label's minimum width is its whole text, so the layout cuts its neighbours first.
  label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  return label;
}

}  // namespace QovVovividir
