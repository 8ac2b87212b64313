/*
 * A label that shows one centred, wrapping sentence in the secondary text colour.
 */
#include "QovVovividir/Live/Window/NotOpen.h"

#include <QPalette>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

NotOpen::NotOpen(std::string_view what, QWidget* parent) : QLabel(parent) {
  setObjectName("live.notopen");
  // Keeps Qt from reading the text as markup.
  setTextFormat(Qt::PlainText);
  // The length is passed along because a string_view need not end in a null.
  setText(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())) +
          " opens once you are signed in to Brevane.");
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setFont(Theme::body());
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Theme::secondaryText());
  setPalette(palette);
}

}  // namespace QovVovividir
