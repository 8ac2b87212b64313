#include "QovVovividir/After/Parts/RowLine.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

RowLine::RowLine(std::string icon, const QString& title, const QString& detail,
                 const QColor& colour, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
  auto* symbol = AfterIcon::tinted(std::move(icon), 20, colour);

  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(2);
  words->addWidget(new WrappedText(title, Theme::controlTitle(), Theme::text()));
  // A font that sets nothing: the detail takes the font of the row's surroundings.
  words->addWidget(new WrappedText(detail, QFont(), Theme::secondaryText()));
  // A row made taller by its trailing widget leaves the room under the detail.
  words->addStretch();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(symbol, 0, Qt::AlignTop);
  row->addLayout(words, 1);
  if (trailing != nullptr) row->addWidget(trailing, 0, Qt::AlignTop);
}

}  // namespace QovVovividir
