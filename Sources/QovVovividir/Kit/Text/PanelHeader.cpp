/*
 * Lays out a header row: the title in capitals, an optional detail, then the trailing controls.
 * The title has stretch 0 and the detail 1, so spare width goes to the detail.
 */
#include "QovVovividir/Kit/Text/PanelHeader.h"

#include <QHBoxLayout>
#include <QLabel>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/TitleText.h"

namespace QovVovividir {

PanelHeader::PanelHeader(const QString& title, std::optional<Detail> detail,
                         const std::vector<QWidget*>& trailing, QWidget* parent)
    : QWidget(parent) {
  setMinimumHeight(leastHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(titleText(title.toUpper(), 0.66, this), 0, Qt::AlignVCenter);
  if (detail) {
    // A least scale of 1 keeps the detail at full size, so it is cut without shrinking first.
    auto* text = new OneLineText(detail->text, Theme::controlTitle(), Theme::text(), 1, this);
    text->setObjectName(detail->id);
    row->addWidget(text, 1, Qt::AlignVCenter);
  }
  // With no detail, this expanding spacer takes the spare width.
  row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
  for (QWidget* control : trailing) row->addWidget(control, 0, Qt::AlignVCenter);
}

}  // namespace QovVovividir
