/*
 * Words the mark for a chosen picture and builds the label that carries it, as tall as its font
 * needs.
 */
#include "QovVovividir/Library/Picker/ChosenBadge.h"

#include <QFontMetrics>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FilledLabel.h"
#include "QovVovividir/Library/Picker/Ordinal.h"

namespace QovVovividir {

std::string chosenMark(std::size_t place, std::size_t count) {
  // The place is not read when the count is 1; place 2 of 3 takes the ordinal of 2.
  return "\u2713 " + (count == 1 ? std::string("Chosen") : ordinal(place));
}

FilledLabel* chosenBadge(std::size_t place, std::size_t count, QWidget* parent) {
  const QFont font = Theme::font(11, Theme::Weight::bold);
  const int height = QFontMetrics(font).height() + 2 * 2;
  // An alpha of 191 out of 255 is about 75 %.
  auto* badge = new FilledLabel(QString::fromStdString(chosenMark(place, count)),
                                {font, Theme::text(), QColor(0, 0, 0, 191), 6, {0, height}, -1},
                                parent);
  badge->setObjectName("library.badge");
  return badge;
}

}  // namespace QovVovividir
