/*
 * Builds one row holding both symbols, the words and the button, and afterwards only switches
 * which of them show. The title and line stay empty until present() is called, and each later call
 * replaces the whole state, so calls may come in any order. The button runs the function given at
 * construction; the panel itself does not know where it leads.
 */
#include "QovVovividir/ThisSunday/Ready/ReadyStatusPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;
constexpr int symbolSize = 28;
constexpr int backHeight = 36;

}  // namespace

ReadyStatusPanel::ReadyStatusPanel(std::function<void()> backToCheck, QWidget* parent)
    : PrepareCard(0, parent),
      fine_(
          new SymbolView("checkmark.circle.fill", Theme::green(), {symbolSize, symbolSize}, this)),
      toFix_(new SymbolView("exclamationmark.triangle.fill", Theme::amber(),
                            {symbolSize, symbolSize}, this)),
      title_(new OneLineText({}, Theme::panelTitle(), Theme::text(), 1, this)),
      line_(sheetText(Theme::body(), Theme::secondaryText(), this)),
      back_(new QovButton("Back to Check everything",
                          {QovButtonStyle::Kind::secondary, backHeight, false}, this)) {
  setObjectName(QStringLiteral("sunday.ready.status"));
  line_->setWordWrap(true);
  back_->setObjectName(QStringLiteral("sunday.ready.check"));
  // The panel is the connection's context object, so the function is dropped with the panel and
  // cannot run after it.
  QObject::connect(back_, &QovButton::clicked, this, std::move(backToCheck));

  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  words->addWidget(title_);
  words->addWidget(line_);

  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  row->addWidget(fine_, 0, Qt::AlignVCenter);
  row->addWidget(toFix_, 0, Qt::AlignVCenter);
  // The words take all the spare width, which holds the symbol at the left edge and the button at
  // the right.
  row->addLayout(words, 1);
  row->addWidget(back_, 0, Qt::AlignVCenter);
  column()->addLayout(row);
}

void ReadyStatusPanel::present(const ReadyWords::Status& status) {
  // Exactly one symbol shows. Both are the same size and a hidden widget takes no room in the row,
  // so the words start at the same place either way.
  fine_->setVisible(status.fine);
  toFix_->setVisible(!status.fine);
  title_->setText(QString::fromStdString(status.title));
  line_->setText(QString::fromStdString(status.line));
  back_->setVisible(!status.fine);
}

}  // namespace QovVovividir
