/*
 * Builds the one-page layout in a single pass and from then on only moves its cards. The
 * constructor makes the content sections, three column layouts and four cards, wraps them in a
 * scroll area and puts the button row beneath it, outside the scrolling part. arrange() is the one
 * place that puts cards into columns; the constructor calls it for two columns, so the page is
 * laid out before a width is known, and setScreenWidth() calls it again with the answer for the
 * real width.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayEverything.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/ThisSunday/Checks/CheckEverything.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Order/EverythingOrderList.h"
#include "QovVovividir/ThisSunday/Page/CheckAgainButton.h"
#include "QovVovividir/ThisSunday/Page/SundayCard.h"
#include "QovVovividir/ThisSunday/Page/TestPrivatelyButton.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayFooter.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Stream/DestinationsList.h"
#include "QovVovividir/ThisSunday/Stream/StreamForm.h"

namespace QovVovividir {

namespace {

constexpr int pageSpacing = 12;
constexpr int cardSpacing = 16;
// The check list stands in one column of several here, so its own checks go in a single column;
// the step-by-step page gives it the full width and uses two.
constexpr int checkColumns = 1;

}  // namespace

ThisSundayEverything::ThisSundayEverything(Studio::Rig& rig, ThisSundayModel& model,
                                           const ThisSundayContext& context,
                                           std::function<void()> openLive, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sunday.everything"));
  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(cardSpacing);
  stack->addWidget(new ContentSections(rig, model, content));
  columnsRow_ = new QHBoxLayout;
  columnsRow_->setSpacing(cardSpacing);
  // The reference to the pointer fills columns_ itself. All three layouts exist from the start,
  // and with two columns the third stays without cards.
  for (QVBoxLayout*& column : columns_) {
    column = new QVBoxLayout;
    column->setSpacing(cardSpacing);
    columnsRow_->addLayout(column, 1);
  }
  stack->addLayout(columnsRow_);
  stack->addStretch(1);

  // None of the four cards is in a layout yet; arrange(false) at the end of the constructor places
  // them.
  order_ = new SundayCard(QStringLiteral("Order of service"), new EverythingOrderList(rig, model),
                          nullptr, content);
  stream_ = new SundayCard(QStringLiteral("This week's stream"),
                           new StreamForm(rig, model, *context.desktop), nullptr, content);
  check_ = new SundayCard(QStringLiteral("Ready check"),
                          new CheckEverything(rig, model, *context.desktop, checkColumns),
                          new CheckAgainButton(rig, [&model] { return model.now(); }), content);
  destinations_ = new SundayCard(QStringLiteral("Destinations"), new DestinationsList(rig, model),
                                 nullptr, content);
  area_ = cardScroll(content, this);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(pageSpacing);
  footer->addStretch(1);
  footer->addWidget(new TestPrivatelyButton(rig, this));
  auto* live = new QovButton(
      "Open Live", {QovButtonStyle::Kind::primary, ThisSundayFooter::buttonHeight, false}, this);
  live->setObjectName(QStringLiteral("sunday.everything.openlive"));
  live->setSymbol("arrow.right", SymbolPlace::after);
  live->setMinimumWidth(ThisSundayFooter::leastMainWidth);
  QObject::connect(live, &QovButton::clicked, this, std::move(openLive));
  footer->addWidget(live);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(pageSpacing);
  page->addWidget(area_, 1);
  page->addLayout(footer);
  arrange(false);
}

// A width of 1440 gives 1440 + 240 = 1680 and so three columns; 1439 gives 1679 and two.
void ThisSundayEverything::setScreenWidth(double width) { arrange(threeColumns(width)); }

void ThisSundayEverything::arrange(bool three) {
  // three_ starts empty and an empty optional equals neither true nor false, so the constructor's
  // call passes. Later calls with the same answer, such as each small resize, leave the cards
  // alone.
  if (three_ == three) return;
  three_ = three;
  for (SundayCard* card : {order_, stream_, check_, destinations_}) {
    // Which column holds a card isn't tracked, so each column is asked; removing a widget that a
    // layout doesn't hold does nothing. The card keeps its parent and its contents.
    for (QVBoxLayout* column : columns_) column->removeWidget(card);
  }
  // With the cards out, what remains is the stretch added by the last arrangement. takeAt() hands
  // over ownership, hence the delete; a stretch left behind would sit above the cards added next.
  for (QVBoxLayout* column : columns_) {
    while (QLayoutItem* left = column->takeAt(0)) delete left;
  }
  if (three) {
    columns_[0]->addWidget(order_);
    columns_[1]->addWidget(stream_);
    columns_[2]->addWidget(check_);
    columns_[2]->addWidget(destinations_);
  } else {
    columns_[0]->addWidget(order_);
    columns_[0]->addWidget(stream_);
    columns_[1]->addWidget(check_);
    columns_[1]->addWidget(destinations_);
  }
  for (QVBoxLayout* column : columns_) column->addStretch(1);
  // The third column shares the width equally while it holds cards, 1:1:1, and gives up its share
  // when it is empty, 1:1:0.
  columnsRow_->setStretch(2, three ? 1 : 0);
}

}  // namespace QovVovividir
