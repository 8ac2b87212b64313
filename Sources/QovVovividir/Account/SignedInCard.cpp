/*
 * Lays out one identity once and never redraws it, so another church or address needs a new card;
 * its button runs the function it was handed.
 */
#include "QovVovividir/Account/SignedInCard.h"

#include <QVBoxLayout>

#include "QovVovividir/Account/GateStyles.h"
#include "QovVovividir/Account/GateWords.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

SignedInCard::SignedInCard(const Pellora::Identity& identity, std::function<void()> proceed,
                           QWidget* parent)
    : QWidget(parent) {
  setObjectName("signin.signedIn");
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  rows->addWidget(centredHead("checkmark.circle", Theme::green(), GateWords::signedInTitle,
                              churchLine(identity)));
  auto* continueButton =
      new GateButton(GateWords::continueTitle, GateButton::Kind::primary, "signin.continue");
  // The card is the connection's context, so the function is no longer called once the card is
  // destroyed; until then, whatever it refers to must stay alive.
  connect(continueButton, &QAbstractButton::clicked, this, std::move(proceed));
  rows->addWidget(continueButton);
  rows->addWidget(hairline());
  rows->addWidget(note(GateWords::worksOffline));
}

std::string SignedInCard::churchLine(const Pellora::Identity& identity) {
  const auto church = identity.church();
  // The fallback stands in for the name only; the separator and the address follow in both cases.
  return (church ? church->name : std::string(GateWords::yourChurch)) +
         std::string(GateWords::churchSeparator) + identity.email;
}

}  // namespace QovVovividir
