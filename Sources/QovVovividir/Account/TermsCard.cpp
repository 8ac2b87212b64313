/*
 * Draws its faces from two values, the terms state and the reports notice, and builds all rows
 * anew at each render. What has to outlast a rebuild, the switch's position and whether the
 * documents have been reported as shown, is therefore kept in the card and not in its widgets. The
 * button leads to `proceed`, which writes to the models behind those two values.
 */
#include "QovVovividir/Account/TermsCard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pellora/LegalDocuments.h"
#include "QovVovividir/Account/GateStyles.h"
#include "QovVovividir/Account/GateWords.h"
#include "QovVovividir/Account/SignInLayout.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {
namespace {

using State = Pellora::TermsModel::State;

QPushButton* link(std::string_view title, const char* identifier) {
  auto* button = new QPushButton(qt(title));
  button->setObjectName(identifier);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(Theme::body());
  button->setStyleSheet("QPushButton { color: rgb(244, 244, 245); text-decoration: underline;"
                        " border: none; padding: 2px; }");
  return button;
}

}  // namespace

TermsCard::TermsCard(GateContext& context, QWidget* parent)
    : QWidget(parent), context_(context), rows_(new QVBoxLayout(this)) {
  setObjectName("terms.card");
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(12);
  observations_.follow(context_.main, [this] { render(); });
}

Platform::Url TermsCard::page(const Platform::Url& webURL, std::string_view name) {
  std::string address = webURL.absoluteString;
  // The slash is added only when it is missing, so a base ending in "app" and one ending in "app/"
  // both give "app/terms".
  if (!address.ends_with('/')) address += '/';
  return Platform::Url(address + std::string(name));
}

void TermsCard::render() {
  clearRows(*rows_);
  const State state = context_.terms.state().get();
  const bool notice = context_.reports.needsNotice().get();
  if (state == State::checking) {
    // Forgets the earlier showing, so documents needed after this check are reported as shown once
    // more.
    documentsShown_ = false;
    rows_->addWidget(centredHead("arrow.triangle.2.circlepath", Theme::secondaryText(),
                                 GateWords::oneMoment, GateWords::checkingAccount));
    return;
  }
  // Any state but these two also goes on from here, with the reports title and without the
  // documents.
  const bool needed = state == State::needed;
  QLabel* title = plainText(needed ? GateWords::beforeYouStart : GateWords::reportsTitle,
                            Theme::panelTitle(), Theme::text());
  title->setObjectName("terms.title");
  rows_->addWidget(title);
  if (needed) {
    rows_->addWidget(plainText(GateWords::acceptDocuments, Theme::body(), Theme::text()));
    auto* documents = new QWidget;
    auto* links = new QHBoxLayout(documents);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(16);
    links->addStretch();
    // The links capture a copy, since they are clicked after this function has returned; they keep
    // the address of this render.
    const Platform::Url webURL = context_.session.account()->config().webURL;
    QPushButton* terms = link(GateWords::termsOfService, "terms.openTerms");
    connect(terms, &QPushButton::clicked, this,
            [this, webURL] { context_.openURL(page(webURL, "terms")); });
    QPushButton* privacy = link(GateWords::privacyPolicy, "terms.openPrivacy");
    connect(privacy, &QPushButton::clicked, this,
            [this, webURL] { context_.openURL(page(webURL, "privacy")); });
    links->addWidget(terms);
    links->addWidget(privacy);
    links->addStretch();
    rows_->addWidget(documents);
    // Renders can repeat while the documents stay on the card, and only the first is reported:
    // needed, needed, checking, needed gives two events, for the first and the last.
    if (!documentsShown_) {
      context_.telemetry.record(
          Telemetry::TelemetryEvent::terms(Telemetry::TelemetryEvent::TermsStep::shown));
    }
  }
  documentsShown_ = needed;
  if (notice) {
    auto* toggle =
        new SwitchToggle(qt(GateWords::sendReports), true, SwitchToggle::Size::regular);
    toggle->setObjectName("terms.reports");
    // Puts back the person's choice after a rebuild, which would otherwise turn a switched-off
    // toggle on again. It is done before the handler is connected, so restoring does not count as
    // a choice.
    toggle->setOn(sendReports_);
    connect(toggle, &QAbstractButton::toggled, this, [this](bool on) { sendReports_ = on; });
    rows_->addWidget(toggle, 0, Qt::AlignLeft);
    rows_->addWidget(plainText(GateWords::reportsExplained, Theme::body(), Theme::secondaryText()));
  }
  auto* accept = new GateButton(needed ? GateWords::acceptAndContinue : GateWords::continueTitle,
                                GateButton::Kind::primary, "terms.accept");
  connect(accept, &QAbstractButton::clicked, this, [this] { proceed(); });
  rows_->addWidget(accept);
  if (needed) {
    rows_->addWidget(hairline());
    rows_->addWidget(note(std::string(GateWords::lastUpdated) +
                          std::string(Pellora::LegalDocuments::version) + "."));
  }
}

void TermsCard::proceed() {
  // Both values are read at the click and not taken from the last render, so a choice no longer
  // due is not stored and terms no longer needed are not accepted. The reports choice goes first
  // and is therefore already made when the acceptance is recorded below.
  if (context_.reports.needsNotice().get()) context_.reports.choose(sendReports_);
  if (context_.terms.state().get() == State::needed) {
    context_.terms.accept(context_.now());
    context_.telemetry.record(
        Telemetry::TelemetryEvent::terms(Telemetry::TelemetryEvent::TermsStep::accepted));
  }
}

}  // namespace QovVovividir
