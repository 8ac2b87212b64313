/*
 * Lays a part's still, name, tick, summary lines and change button in one column and paints the
 * box behind them. The constructor builds the pieces empty; present fills them from a Shown value
 * and keeps a copy, which the button handlers and paintEvent read later. A press does not alter
 * the card itself: the tick goes through the rig's Sunday actions and the change button sets a
 * value on the model, so the card's look moves only at the next present.
 */
#include "QovVovividir/ThisSunday/People/PeopleCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/People/PartStill.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr double cornerRadius = 10;
constexpr int padding = 12;

QovButtonStyle tickStyle(bool looksRight) {
  return {looksRight ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary, 28, false};
}

}  // namespace

// The still is bound to this part for good and present does not touch it, so each Shown handed
// over later has to be for the same part.
PeopleCard::PeopleCard(Studio::Rig& rig, ThisSundayModel& model, const StreamBase::SceneID& part,
                       QWidget* parent)
    : QWidget(parent), rig_(rig) {
  still_ = new PartStill(rig, part, this);
  name_ = new OneLineText(QString(), Theme::controlTitle(), Theme::text(), 1, this);
  tick_ = new QovButton("Looks right", tickStyle(false), this);
  tick_->setSymbol("circle", false);
  onScreen_ = new ClampedText(QString(), Theme::font(12, Theme::Weight::regular),
                              Theme::secondaryText(), 2, false, this);
  sound_ = new OneLineText(QString(), Theme::font(12, Theme::Weight::regular),
                           Theme::secondaryText(), 1, this);
  change_ = new QovButton("Change this", {QovButtonStyle::Kind::secondary, 28, false}, this);

  // The tick flips the state as it was shown: a second press meant for the first untick.
  connect(tick_, &QAbstractButton::clicked, this,
          [this] { rig_.sunday().setLooksRight(shown_.part, !shown_.looksRight); });
  // The id is read at the press, from the last Shown. Before the first present that is a default
  // part, so a card must be presented before anyone can press it.
  connect(change_, &QAbstractButton::clicked, this,
          [this, &model] { model.changing.set(shown_.part.id); });

  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(8);
  nameRow->addWidget(name_, 1, Qt::AlignVCenter);
  nameRow->addWidget(tick_, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(8);
  column->addWidget(still_);
  column->addLayout(nameRow);
  column->addWidget(onScreen_);
  column->addWidget(sound_);
  column->addWidget(change_, 0, Qt::AlignLeft);
  column->addStretch(1);
}

void PeopleCard::present(const Shown& shown) {
  // Identifiers count from 1, so position 0 gives "sunday.people.1.right". They are set at every
  // present because a card stays with its part when the part moves to another place.
  const std::string place = "sunday.people." + std::to_string(shown.position + 1);
  tick_->setObjectName(QString::fromStdString(place + ".right"));
  change_->setObjectName(QString::fromStdString(place + ".change"));
  name_->setText(QString::fromStdString(shown.part.name));
  tick_->setButtonStyle(tickStyle(shown.looksRight));
  tick_->setSymbol(shown.looksRight ? "checkmark.circle.fill" : "circle", false);
  onScreen_->setText(QString::fromStdString(shown.onScreen));
  sound_->setText(QString::fromStdString(shown.sound));
  // Compared before shown_ is overwritten below, or the change would go unseen. Only the outline
  // is painted here from the state; the child widgets were given theirs through their setters.
  if (shown.selected != shown_.selected) update();
  shown_ = shown;
}

void PeopleCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, cornerRadius, Theme::panel());
  if (shown_.selected) {
    paintRoundedBorder(painter, box, cornerRadius, Theme::selection(), 1.5);
  } else {
    paintRoundedBorder(painter, box, cornerRadius, Theme::hairline(), 1);
  }
}

}  // namespace QovVovividir
