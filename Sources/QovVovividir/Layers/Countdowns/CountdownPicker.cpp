/*
 * Shows the shelf's designs as cards and writes the operator's choice to the rig when "Use this
 * look" is clicked. The shelf's choices are copied into choices_ by an observation, and present
 * turns them into cards for the grid and into a list for the previews. chosen_ is the one record
 * of the choice: a showing reads it from the rig, a click replaces it, and markChosen carries it
 * to the cards. Whatever can change which cards lie in view, such as placing, scrolling, showing
 * or hiding, calls previews_.look, which has inView to ask.
 */
#include "QovVovividir/Layers/Countdowns/CountdownPicker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookBox.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookCard.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookGrid.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 36;

}  // namespace

QDialog* makeCountdownPicker(Studio::Rig& rig, std::shared_ptr<Studio::CountdownShelf> shelf,
                             std::function<void()> close, QWidget* parent) {
  return new CountdownPicker(rig, std::move(shelf), std::move(close), parent);
}

CountdownPicker::CountdownPicker(Studio::Rig& rig, std::shared_ptr<Studio::CountdownShelf> shelf,
                                 Close close, QWidget* parent)
    : SheetDialog(width, std::move(close), parent),
      rig_(rig),
      shelf_(std::move(shelf)),
      grid_(nullptr),
      scroll_(nullptr),
      note_(sheetText(Theme::body(), Theme::secondaryText(), this)),
      previews_(rig_.main(), shelf_, [this](const QWidget& card) { return inView(card); }) {
  setObjectName(QStringLiteral("countdownpick"));
  setFixedHeight(height);
  setFont(Theme::body());

  QLabel* heading = sheetText(Theme::panelTitle(), Theme::text(), this);
  heading->setText(QString::fromUtf8(title));

  // The grid calls this at each placement, including the one inside setCards, when previews_ has
  // not yet been given the new cards.
  grid_ = new CountdownLookGrid([this] { previews_.look(); });
  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(grid_);
  // Takes up the spare height, so that a few cards stay at the top with their own height.
  stack->addStretch(1);
  scroll_ = cardScroll(content, this);
  // A bar that came and went could change the width the grid gets, and with it the height of every
  // row.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { previews_.look(); });

  note_->setText(QString::fromUtf8(noDesigns));
  note_->setWordWrap(true);

  auto* cancel = new QovButton("Cancel", {QovButtonStyle::Kind::secondary, buttonHeight, false},
                               this);
  cancel->setObjectName(QStringLiteral("countdownpick.cancel"));
  connect(cancel, &QAbstractButton::clicked, this, [this] { dismiss(); });
  auto* use =
      new QovButton("Use this look", {QovButtonStyle::Kind::primary, buttonHeight, false}, this);
  use->setObjectName(QStringLiteral("countdownpick.use"));
  connect(use, &QAbstractButton::clicked, this, [this] {
    // Without a click since the sheet was shown, this writes back the look read then, even one
    // that has no card here.
    rig_.sunday().setCountdownDesign(chosen_);
    dismiss();
  });
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(use);

  QVBoxLayout* items = column();
  items->addWidget(heading);
  // The only stretching item in a sheet of fixed height, so it gains the note's space when the
  // note is hidden.
  items->addWidget(scroll_, 1);
  items->addWidget(note_);
  items->addLayout(buttons);

  // The first closure only copies the choices and the second builds from that copy, so present
  // never reads the shelf itself.
  observations_.follow(
      rig_.main(), [this] { choices_ = shelf_->choices.get(); }, [this] { present(); });
}

// The observation's closures use this sheet, so they are ended before any member is destroyed.
CountdownPicker::~CountdownPicker() { observations_.endAll(); }

CountdownLookCard* CountdownPicker::card(std::optional<std::string> id, const QString& name,
                                         CountdownLookBox* picture) {
  auto* made = new CountdownLookCard(id, name, picture);
  made->setObjectName(QString::fromStdString("countdownpick." + id.value_or("plain")));
  // Cards can be made again while the sheet is open, so a new one takes up the current choice at
  // once; Plain's empty id matches an empty chosen_.
  made->setChosen(id == chosen_);
  connect(made, &QAbstractButton::clicked, this, [this, id] { choose(id); });
  return made;
}

void CountdownPicker::present() {
  note_->setVisible(choices_.empty());
  // shownChoices_ holds no list at all before the first run, which differs from an empty list, so
  // the Plain card is made even when the shelf offers nothing. Later runs with equal choices keep
  // the cards.
  if (shownChoices_ == choices_) return;
  shownChoices_ = choices_;
  // Drops only the pointers; the widgets belong to the grid, which lets them go in setCards below.
  cards_.clear();
  cards_.push_back(
      card(std::nullopt, QStringLiteral("Plain"),
           new CountdownLookBox(rig_.main(), QStringLiteral("Service starts in\n5:00"))));
  std::vector<CountdownDesignPreviews::Card> designs;
  for (const Studio::CountdownShelf::Choice& choice : choices_) {
    auto* box = new CountdownLookBox(rig_.main(), std::nullopt);
    CountdownLookCard* made = card(choice.id, QString::fromStdString(choice.name), box);
    cards_.push_back(made);
    designs.push_back({choice.id, made, box});
  }
  // The grid takes the cards before the previews follow them, because inView maps a card to the
  // viewport, and Qt can do that only for a widget somewhere beneath it.
  grid_->setCards(std::vector<QWidget*>(cards_.begin(), cards_.end()));
  previews_.follow(std::move(designs));
}

void CountdownPicker::choose(std::optional<std::string> id) {
  chosen_ = std::move(id);
  markChosen();
}

void CountdownPicker::markChosen() {
  // When no card has the chosen id, this leaves them all unchosen and chosen_ as it is.
  for (CountdownLookCard* each : cards_) each->setChosen(each->id() == chosen_);
}

bool CountdownPicker::inView(const QWidget& card) const {
  if (!isVisible() || !card.isVisible()) return false;
  const QWidget* viewport = scroll_->viewport();
  // A card scrolled out of sight still counts as visible to Qt, so its place is compared with the
  // viewport too. A card 150 high placed at -149 still shows one row and counts; at -150 it does
  // not.
  const QRect placed(card.mapTo(viewport, QPoint(0, 0)), card.size());
  return placed.intersects(viewport->rect());
}

// Every showing starts from the parts as they are and brings the shelf up to date; the shelf's
// answer reaches the cards through what they follow of it.
void CountdownPicker::showEvent(QShowEvent* event) {
  SheetDialog::showEvent(event);
  // The window system also sends show events, as when a minimised window returns; those must not
  // replace a choice made but not yet used.
  if (event->spontaneous()) return;
  chosen_ = rig_.sunday().countdownDesign();
  markChosen();
  previews_.look();
  shelf_->sync();
}

void CountdownPicker::hideEvent(QHideEvent* event) {
  SheetDialog::hideEvent(event);
  previews_.look();
}

}  // namespace QovVovividir
