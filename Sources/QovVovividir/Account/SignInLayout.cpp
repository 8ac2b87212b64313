/*
 * Builds the fixed page around a card it is given: a column of features, and beside it a frame
 * holding the header and then the card. Nothing here changes after construction; the card redraws
 * its own rows inside the frame. `clearRows` serves such cards, emptying their layouts before they
 * are filled again.
 */
#include "QovVovividir/Account/SignInLayout.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>

#include "QovVovividir/Account/GateStyles.h"
#include "QovVovividir/Account/GateWords.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {
namespace {

// The symbol sits in a box of fixed width, so the words of each row start at the same place, 20 +
// 16 = 36 from the left, however wide the symbol itself is.
QWidget* feature(std::string name, std::string_view title, std::string_view detail) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  auto* symbolBox = new QWidget;
  symbolBox->setFixedWidth(20);
  auto* symbolLayout = new QVBoxLayout(symbolBox);
  symbolLayout->setContentsMargins(0, 0, 0, 0);
  symbolLayout->addWidget(new SymbolView(std::move(name), Theme::secondaryText(), QSize(20, 18)));
  symbolLayout->addStretch();
  layout->addWidget(symbolBox, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setSpacing(4);
  words->addWidget(plainText(title, Theme::font(14, Theme::Weight::semibold), Theme::text()));
  words->addWidget(plainText(detail, Theme::body(), Theme::secondaryText()));
  layout->addLayout(words, 1);
  return row;
}

QWidget* features() {
  auto* column = new QWidget;
  column->setFixedWidth(420);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  layout->addWidget(
      plainText(GateWords::headline, Theme::font(28, Theme::Weight::bold), Theme::text()));
  layout->addWidget(feature("tv", GateWords::slidesTitle, GateWords::slidesDetail));
  layout->addWidget(
      feature("photo.on.rectangle", GateWords::graphicsTitle, GateWords::graphicsDetail));
  layout->addWidget(feature("scissors", GateWords::clipsTitle, GateWords::clipsDetail));
  return column;
}

QWidget* header() {
  auto* header = new QWidget;
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(appMark(), 0, Qt::AlignHCenter);
  QLabel* name =
      plainText(GateWords::productName, Theme::font(28, Theme::Weight::bold), Theme::text());
  name->setAlignment(Qt::AlignHCenter);
  layout->addWidget(name);
  auto* by = new QWidget;
  by->setAccessibleName(qt(GateWords::byMaker));
  auto* byLayout = new QHBoxLayout(by);
  byLayout->setContentsMargins(0, 0, 0, 0);
  byLayout->setSpacing(8);
  QLabel* word = plainText(GateWords::by, Theme::body(), Theme::secondaryText());
  // Without wrapping the label asks for its full width on one line, beside the word mark.
  word->setWordWrap(false);
  byLayout->addWidget(word, 0, Qt::AlignVCenter);
  byLayout->addWidget(wordmark(), 0, Qt::AlignVCenter);
  layout->addWidget(by, 0, Qt::AlignHCenter);
  return header;
}

}  // namespace

SignInLayout::SignInLayout(QWidget* card, QWidget* parent) : QWidget(parent), card_(card) {
  // Qt fills a child widget with its palette's window colour only when asked to; without this the
  // canvas colour set below would not be painted.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  palette.setColor(QPalette::WindowText, Theme::text());
  setPalette(palette);
  setFont(Theme::body());

  auto* frame = new GateCard(14);
  // With 32 of margin on each side, 400 leaves the card's rows at most 336.
  frame->setFixedWidth(400);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(12);
  column->addWidget(header());
  // Adding the card makes the frame its parent, so the frame deletes it; `card_` only points to it
  // and owns nothing.
  column->addWidget(card_);

  auto* page = new QHBoxLayout(this);
  page->setSpacing(96);
  // The equal stretches at both ends keep the two columns in the middle, together 420 + 96 + 400 =
  // 916 wide.
  page->addStretch(1);
  page->addWidget(features(), 0, Qt::AlignVCenter);
  page->addWidget(frame, 0, Qt::AlignVCenter);
  page->addStretch(1);
}

void clearRows(QVBoxLayout& rows) {
  // Taking an item moves the later ones up, so index 0 is the next row each time, until the layout
  // is empty and gives null.
  while (QLayoutItem* item = rows.takeAt(0)) {
    // Every row is a widget of its own, so deleting it takes all it holds.
    delete item->widget();
    // An item taken out belongs to the caller and does not own its widget, so both are deleted,
    // the item last because the widget is reached through it.
    delete item;
  }
}

}  // namespace QovVovividir
