/*
 * Keeps a grid of cards in step with the order of service. Each followed change runs read, which
 * copies all that is to be shown into read_, and present, which turns read_ into cards: it reuses
 * the card of a part that is still there, makes missing ones and deletes the rest. The grid itself
 * is laid again by place, only when the cards or their order change or when a resize crosses a
 * column threshold.
 */
#include "QovVovividir/ThisSunday/People/WhatPeopleSee.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <unordered_set>
#include <utility>

#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/People/PeopleCard.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;

}  // namespace

WhatPeopleSee::WhatPeopleSee(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.people"));
  auto* body = new QWidget;
  count_ = new OneLineText(QString(), Theme::controlTitle(), Theme::secondaryText(), 1, body);
  count_->setObjectName(QStringLiteral("sunday.people.count"));
  grid_ = new QGridLayout;
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(spacing);
  grid_->setAlignment(Qt::AlignTop);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(count_);
  column->addLayout(grid_);
  column->addStretch(1);
  QScrollArea* scroll = cardScroll(body, this);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(scroll);
  // Set before the following starts, because place divides by columns_ and its initial value is 0.
  columns_ = columns(width());

  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Ends the following while the members that its two functions use still exist.
WhatPeopleSee::~WhatPeopleSee() { observations_.endAll(); }

// Each threshold belongs to the wider layout: 820 gives 3 columns and 819 gives 2.
int WhatPeopleSee::columns(double width) {
  if (width >= 1300) return 5;
  if (width >= 820) return 3;
  return 2;
}

std::string WhatPeopleSee::onScreen(const Studio::PartSummary& summary) {
  using Kind = Studio::PartSummary::Kind;
  std::string words;
  for (const Studio::PartSummary::Line& line : summary.lines) {
    if (!line.shown || line.kind == Kind::holding || line.kind == Kind::sound) continue;
    if (!words.empty()) words += " \u00b7 ";
    // A picture titled "Camera 1" followed by a line titled "Name" with the detail "Anna" reads
    // "Camera 1 · Name: Anna".
    words += line.kind == Kind::picture ? line.title : line.title + ": " + line.detail;
  }
  return words.empty() ? "Nothing on screen" : words;
}

std::string WhatPeopleSee::sound(const Studio::PartSummary& summary) {
  // Relies on the sound being the last line of the summary. With no lines at all the words are
  // just "Sound: ".
  return "Sound: " + (summary.lines.empty() ? std::string() : summary.lines.back().detail);
}

PeopleCard* WhatPeopleSee::card(int position) const {
  if (position < 0 || position >= cardCount()) return nullptr;
  return order_[static_cast<std::size_t>(position)];
}

void WhatPeopleSee::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int now = columns(width());
  if (now == columns_) return;
  columns_ = now;
  place();
}

// Everything shown hangs on these reads: the show, the plan's ticks, the inputs' names in the
// summaries and the model's part.
void WhatPeopleSee::read() {
  Studio::SundayActions& sunday = rig_.sunday();
  (void)rig_.inputs().all();
  (void)sunday.plan();
  const std::optional<StreamBase::SceneID>& selected = model_.part.get();
  const StreamBase::SharedList<SceneCore::Scene>& parts = sunday.parts();
  read_.clear();
  read_.reserve(parts.size());
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const SceneCore::Scene& part = parts[index];
    const Studio::PartSummary summary = sunday.summary(part);
    // With no part selected the optional is empty and equals no id, so no card is outlined.
    read_.push_back({part, static_cast<int>(index), sunday.looksRight(part), selected == part.id,
                     onScreen(summary), sound(summary)});
  }
}

void WhatPeopleSee::present() {
  std::vector<PeopleCard*> order;
  order.reserve(read_.size());
  std::unordered_set<StreamBase::SceneID> kept;
  int ticked = 0;
  for (const PeopleCard::Shown& shown : read_) {
    // A part not seen before gets a null entry here, and the reference lets the new card be stored
    // straight into the map.
    PeopleCard*& card = cards_[shown.part.id];
    // Made without a parent: a new card always makes the order differ, so place runs below and the
    // grid gives the card its parent.
    if (card == nullptr) card = new PeopleCard(rig_, model_, shown.part.id);
    card->present(shown);
    if (shown.looksRight) ++ticked;
    order.push_back(card);
    kept.insert(shown.part.id);
  }
  count_->setText(QString::number(ticked) + QStringLiteral(" of ") + QString::number(read_.size()) +
                  QStringLiteral(" checked"));
  // The map holds plain pointers, so the card is deleted along with its entry. This comes after
  // the new cards are made, so that none of them can take a deleted card's address and make the
  // two orders below look equal.
  std::erase_if(cards_, [&kept](const auto& each) {
    if (kept.contains(each.first)) return false;
    delete each.second;
    return true;
  });
  // A change of ticks, words or selection alone leaves the grid as it stands. When a card was
  // deleted the orders differ, so order_ does not go on holding its pointer.
  if (order == order_) return;
  order_ = std::move(order);
  place();
}

// Deleting a taken item frees only the layout's item, not the card in it.
void WhatPeopleSee::place() {
  while (grid_->count() > 0) delete grid_->takeAt(0);
  // A QGridLayout does not lower its column count when emptied. Going from 5 columns to 2, the
  // three left over would still claim their share of the width.
  for (int column = 0; column < grid_->columnCount(); ++column) {
    grid_->setColumnStretch(column, 0);
    grid_->setColumnMinimumWidth(column, 0);
  }
  for (std::size_t index = 0; index < order_.size(); ++index) {
    const int at = static_cast<int>(index);
    // With 3 columns the card at index 4 goes to row 1, column 1.
    grid_->addWidget(order_[index], at / columns_, at % columns_, Qt::AlignTop);
  }
  // Equal columns, however many cards fill them.
  for (int column = 0; column < columns_; ++column) {
    grid_->setColumnStretch(column, 1);
    grid_->setColumnMinimumWidth(column, 10);
  }
}

}  // namespace QovVovividir
