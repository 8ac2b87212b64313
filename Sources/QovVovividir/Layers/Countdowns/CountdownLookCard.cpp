/*
 * Builds a card from its picture box and title line and keeps three signs of the choice in step:
 * the flag, the box's edge and the accessible description. A layout stacks the two parts, and
 * because the size policy declares height for width, the card's height follows from the width its
 * holder gives it.
 */
#include "QovVovividir/Layers/Countdowns/CountdownLookCard.h"

#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookBox.h"

namespace QovVovividir {

namespace {

// Presses go through the card's own click, so they reach the same handlers as the mouse, and the
// chosen state is asked of the card at each call, not copied.
class CardAccessible final : public AccessiblePress {
 public:
  explicit CardAccessible(CountdownLookCard* card)
      : AccessiblePress(
            card, [card] { card->click(); }, [card] { return card->isChosen(); }) {}

  QString text(QAccessible::Text kind) const override {
    // Only the value is answered here, and it is empty for a card that is not chosen; every other
    // kind of text is the base's.
    if (kind == QAccessible::Value) {
      return static_cast<CountdownLookCard*>(widget())->isChosen()
                 ? QString::fromUtf8(CountdownLookCard::chosenWord)
                 : QString();
    }
    return AccessiblePress::text(kind);
  }
};

QAccessibleInterface* describe(CountdownLookCard& card) { return new CardAccessible(&card); }

}  // namespace

CountdownLookCard::CountdownLookCard(std::optional<std::string> id, const QString& title,
                                     CountdownLookBox* picture, QWidget* parent)
    : QAbstractButton(parent), id_(std::move(id)), picture_(picture) {
  provideAccessible<CountdownLookCard, describe>();
  setText(title);
  setAccessibleName(title);
  setAccessibleDescription(QString());
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  auto* name = new OneLineText(title, Theme::font(13, Theme::Weight::bold), Theme::text(), 1, this);
  // The title lies over the button, so without this it could take clicks meant for the card.
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(picture_);
  column->addWidget(name);
}

void CountdownLookCard::setChosen(bool chosen) {
  // An unchanged state stops here, so a caller may mark all its cards after each choice and only
  // those that differ are touched.
  if (chosen == chosen_) return;
  chosen_ = chosen;
  picture_->setChosen(chosen);
  setAccessibleDescription(chosen ? QString::fromUtf8(chosenWord) : QString());
}

}  // namespace QovVovividir
