/*
 * Sets a green symbol beside a one-line title, with the symbol's size following the body font so
 * that both stay in proportion.
 */
#include "QovVovividir/ThisSunday/Checks/TickLabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

TickLabel::TickLabel(const QString& title, std::string symbol, QWidget* parent) : QWidget(parent) {
  const QFont font = Theme::body();
  // Rounded up so that the square is never lower than the text line: a height of 18.4 gives a side
  // of 19.
  const int side = static_cast<int>(std::ceil(QFontMetricsF(font).height()));
  auto* icon = new SymbolView(std::move(symbol), Theme::green(), QSize(side, side), this);
  title_ = new OneLineText(title, font, Theme::text(), 1, this);
  setAccessibleName(title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addWidget(title_, 1, Qt::AlignVCenter);
}

}  // namespace QovVovividir
