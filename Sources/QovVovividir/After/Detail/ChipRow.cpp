/*
 * Lays out a chip for each mark, in the order given. The closing stretch takes the spare width, so
 * the chips stay together at the leading side; with no marks only the stretch is left.
 */
#include "QovVovividir/After/Detail/ChipRow.h"

#include <QHBoxLayout>

#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

ChipRow::ChipRow(const std::vector<Mark>& marks, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (const Mark& mark : marks) {
    row->addWidget(new Chip(mark.title, mark.icon, Theme::text(), Theme::hover()), 0,
                   Qt::AlignVCenter);
  }
  row->addStretch(1);
}

}  // namespace QovVovividir
