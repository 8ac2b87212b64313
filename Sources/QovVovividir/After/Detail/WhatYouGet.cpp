/*
 * Lists five results as chips inside a titled card, in two arrangements built up front from the
 * same marks: all in one row, or split over two. `FirstThatFits` holds both and shows one of them.
 */
#include "QovVovividir/After/Detail/WhatYouGet.h"

#include <QVBoxLayout>

#include <vector>

#include "QovVovividir/After/Detail/ChipRow.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

// Built on first use and then shared by both arrangements. The order matters, since `inTwoRows`
// splits by position; the status sentences in `ServiceWords` name the same five things.
const std::vector<ChipRow::Mark>& marks() {
  static const std::vector<ChipRow::Mark> made{
      {"clips", QStringLiteral("Short clips")},
      {"quote.opening", QStringLiteral("Social posts")},
      {"person.2", QStringLiteral("Small group guide")},
      {"envelope", QStringLiteral("Email recap")},
      {"doc.text", QStringLiteral("Sermon notes")},
  };
  return made;
}

QWidget* inTwoRows() {
  const auto& all = marks();
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // The first three marks go here and the rest below, so a mark added at the end joins the second
  // row. The list must hold at least three.
  column->addWidget(new ChipRow({all.begin(), all.begin() + 3}));
  column->addWidget(new ChipRow({all.begin() + 3, all.end()}));
  return rows;
}

}  // namespace

WhatYouGet::WhatYouGet(QWidget* parent)
    : QWidget(parent), chips_(new FirstThatFits({new ChipRow(marks()), inTwoRows()})) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new AfterCard(
      16, 12, Theme::panel(), Theme::hairline(), 10, false, Qt::AlignLeft | Qt::AlignTop,
      {new CapsLabel(QStringLiteral("What you get from it"), Theme::secondaryText()), chips_}));
}

}  // namespace QovVovividir
