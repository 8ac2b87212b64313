/*
 * Builds a page from one heading, held at the top by the stretch below it; the widget is returned
 * without a parent, so the caller has to take ownership.
 */
#include "QovVovividir/Prepare/Page/PlainPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

QWidget* plainPage(PreparePage page) {
  auto* made = new QWidget;
  made->setObjectName(QString::fromStdString("prepare.page." + std::string(name(page))));
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(32, 32, 32, 32);
  QLabel* heading = sheetText(Theme::font(30, Theme::Weight::bold), Theme::text());
  heading->setText(QString::fromStdString(std::string(title(page))));
  column->addWidget(heading);
  column->addStretch(1);
  return made;
}

}  // namespace QovVovividir
