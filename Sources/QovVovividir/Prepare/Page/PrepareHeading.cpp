#include "QovVovividir/Prepare/Page/PrepareHeading.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

PrepareHeading::PrepareHeading(const QString& title, const QString& detail, QWidget* trailing,
                               QWidget* parent)
    : QWidget(parent),
      title_(sheetText(Theme::font(24, Theme::Weight::bold), Theme::text())),
      detail_(sheetText(Theme::body(), Theme::secondaryText())) {
  title_->setText(title);
  detail_->setText(detail);
  // Both wrap on a narrow page rather than hold the page as wide as the title.
  title_->setWordWrap(true);
  detail_->setWordWrap(true);

  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(4);
  words->addWidget(title_);
  words->addWidget(detail_);
  // Taller controls at the side leave the texts at the top, not spread over the height.
  words->addStretch(1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addLayout(words, 1);
  if (trailing != nullptr) row->addWidget(trailing, 0, Qt::AlignTop);
}

QString PrepareHeading::title() const { return title_->text(); }

QString PrepareHeading::detail() const { return detail_->text(); }

}  // namespace QovVovividir
