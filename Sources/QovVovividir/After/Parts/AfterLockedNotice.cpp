/*
 * Builds a centred column of a lock symbol and two lines of text; the equal stretches above and
 * below them share the spare height.
 */
#include "QovVovividir/After/Parts/AfterLockedNotice.h"

#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

// The label is returned without a parent and gets one from the layout it is added to. The palette
// is copied, changed in the one role the label draws its text with, and set back, so its other
// colours stay as they were.
QLabel* line(const QString& text, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

AfterLockedNotice::AfterLockedNotice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("after.locked"));
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  column->addStretch(1);
  column->addWidget(new SymbolView("lock", Theme::secondaryText(), QSize(28, 28)), 0,
                    Qt::AlignHCenter);
  column->addWidget(line(QStringLiteral("After is locked in the Volunteer view."),
                         Theme::panelTitle(), Theme::text()));
  column->addWidget(line(QStringLiteral("Leave the Volunteer view with the tech lead's PIN to "
                                        "open it."),
                         Theme::body(), Theme::secondaryText()));
  column->addStretch(1);
}

}  // namespace QovVovividir
