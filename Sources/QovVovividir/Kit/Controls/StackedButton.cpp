/*
 * Gives a button a column of child widgets as its face, kept in the middle by a stretch at each
 * end. Lines made by faceLine are marked, so that restyle can find and recolour them.
 */
#include "QovVovividir/Kit/Controls/StackedButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace QovVovividir {

StackedButton::StackedButton(QovButtonStyle style, int spacing, QWidget* parent)
    : QovButton("", style, parent), face_(new QVBoxLayout(this)) {
  face_->setContentsMargins(8, 0, 8, 0);
  face_->setSpacing(spacing);
  face_->addStretch();
  face_->addStretch();
}

void StackedButton::addToFace(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The last item is the closing stretch, so this goes in just before it: the first widget at 1,
  // the second at 2.
  face_->insertWidget(face_->count() - 1, widget, 0, Qt::AlignHCenter);
}

QLabel* StackedButton::faceLine(const QString& text, const QFont& font) {
  // The label has no parent until addToFace puts it in the layout; until then it is the caller's.
  auto* line = new QLabel(text);
  line->setTextFormat(Qt::PlainText);
  line->setFont(font);
  line->setProperty("faceLine", true);
  // On a button a label would draw in the button's text role, which the dark scheme leaves
  // black; the line keeps to the colour it is given.
  line->setForegroundRole(QPalette::WindowText);
  QPalette colours = line->palette();
  colours.setColor(QPalette::WindowText, buttonStyle().titleColour());
  line->setPalette(colours);
  return line;
}

void StackedButton::restyle(QovButtonStyle style) {
  setButtonStyle(style);
  for (QLabel* line : findChildren<QLabel*>()) {
    // Other labels on the face keep their own colours.
    if (!line->property("faceLine").toBool()) continue;
    QPalette colours = line->palette();
    colours.setColor(QPalette::WindowText, style.titleColour());
    line->setPalette(colours);
  }
}

QSize StackedButton::sizeHint() const { return {face_->sizeHint().width(), buttonStyle().height}; }

// No least width, so a layout may squeeze the button below its face.
QSize StackedButton::minimumSizeHint() const { return {0, buttonStyle().height}; }

}  // namespace QovVovividir
