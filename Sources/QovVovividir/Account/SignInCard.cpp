/*
 * Draws the card's rows from the session: `render` picks the waiting or the signed-out face, and
 * the buttons call `start` or `cancel`, which act on the session the next face is drawn from. The
 * only thing the card itself remembers is the last choice between signing in and creating an
 * account, needed to open the page again.
 */
#include "QovVovividir/Account/SignInCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "QovVovividir/Account/GateStyles.h"
#include "QovVovividir/Account/GateWords.h"
#include "QovVovividir/Account/SignInLayout.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {
namespace {

QWidget* problemRow(const std::string& message) {
  auto* row = new QWidget;
  row->setObjectName("signin.problem");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new SymbolView("exclamationmark.triangle", Theme::amber(), QSize(16, 16)), 0,
                    Qt::AlignTop);
  QLabel* words = plainText(message, Theme::body(), Theme::amber());
  words->setObjectName("signin.problem.message");
  layout->addWidget(words, 1);
  return row;
}

}  // namespace

SignInCard::SignInCard(GateContext& context, SignInBrowser& browser, QWidget* parent)
    : QWidget(parent), context_(context), browser_(browser), rows_(new QVBoxLayout(this)) {
  setObjectName("signin.card");
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(12);
  // Nothing else calls `render`, so the first face comes through this as well as the later ones.
  observations_.follow(context_.main, [this] { render(); });
}

void SignInCard::render() {
  // The old rows are deleted with their buttons, so no pointer to a row may be kept from one
  // render to the next.
  clearRows(*rows_);
  const Pellora::SessionModel& session = context_.session;
  if (session.isWaitingForBrowser() || session.isSigningIn().get()) {
    waitingFace();
  } else {
    signedOutFace();
  }
}

void SignInCard::signedOutFace() {
  const Pellora::SessionModel& session = context_.session;
  rows_->addWidget(plainText(GateWords::signInTitle, Theme::panelTitle(), Theme::text()));
  if (const auto& problem = session.problem().get()) rows_->addWidget(problemRow(problem->message));
  // Without a key neither button is offered; the text that sign-in is not set up takes their
  // place.
  if (!session.account()->config().supabaseKey.empty()) {
    auto* signInButton =
        new GateButton(GateWords::signIn, GateButton::Kind::primary, "signin.signIn");
    connect(signInButton, &QAbstractButton::clicked, this, [this] { start(false); });
    rows_->addWidget(signInButton);
    auto* create =
        new GateButton(GateWords::createAccount, GateButton::Kind::secondary, "signin.create");
    connect(create, &QAbstractButton::clicked, this, [this] { start(true); });
    rows_->addWidget(create);
    rows_->addWidget(note(GateWords::bothOpenBrowser));
  } else {
    QLabel* notSetUp = plainText(GateWords::notSetUp, Theme::body(), Theme::text());
    notSetUp->setObjectName("signin.notSetUp");
    rows_->addWidget(notSetUp);
  }
  rows_->addWidget(hairline());
  rows_->addWidget(note(GateWords::signInOnce));
}

void SignInCard::waitingFace() {
  // While the code is exchanged both buttons stay visible but disabled, so the person can neither
  // start a second sign-in nor drop this one halfway.
  const bool exchanging = context_.session.isSigningIn().get();
  rows_->addWidget(centredHead("arrow.triangle.2.circlepath", Theme::secondaryText(),
                               GateWords::waitingTitle, GateWords::finishThere));
  auto* again = new GateButton(GateWords::openAgain, GateButton::Kind::primary, "signin.openAgain");
  again->setEnabled(!exchanging);
  // Asks the session for a new page instead of showing the old one again, and passes the
  // remembered choice, so that creating an account does not turn into a plain sign-in.
  connect(again, &QAbstractButton::clicked, this, [this] { start(signUp_); });
  rows_->addWidget(again);
  auto* cancelButton =
      new GateButton(GateWords::cancel, GateButton::Kind::secondary, "signin.cancel");
  cancelButton->setEnabled(!exchanging);
  connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
  rows_->addWidget(cancelButton);
  rows_->addWidget(hairline());
  rows_->addWidget(note(GateWords::didntComeBack));
}

void SignInCard::start(bool signUp) {
  signUp_ = signUp;
  signIn(context_.session, browser_, signUp, context_.telemetry);
}

void SignInCard::cancel() {
  // Both sides have to forget. If only the session did, a late failure to open the page would
  // still put its problem on the card after the person had cancelled.
  browser_.cancel();
  context_.session.cancelBrowserSignIn();
}

}  // namespace QovVovividir
