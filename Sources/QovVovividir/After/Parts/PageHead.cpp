/*
 * Stacks a title and an optional help text in a column without margins of its own.
 */
#include "QovVovividir/After/Parts/PageHead.h"

#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

PageHead::PageHead(const QString& title, const std::optional<QString>& help, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(new WrappedText(title, Theme::font(24, Theme::Weight::bold), Theme::text()));
  // A help text that is given but empty still adds its widget; only nullopt leaves it out.
  if (help) {
    column->addWidget(
        new WrappedText(*help, Theme::font(14, Theme::Weight::regular), Theme::secondaryText()));
  }
}

}  // namespace QovVovividir
