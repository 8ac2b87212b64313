/*
 * Stacks three labels: a name set once, then the current screen's title and the rig's message,
 * which one observation keeps up to date.
 */
#include "QovVovividir/Live/LiveView.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Account/GateStyles.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

// own_ is filled when no shared state is given, and screens_ points at whichever of the two is in
// use. own_ has to stay declared before screens_, whose initialiser reads it.
LiveView::LiveView(Platform::MainQueue& main, Studio::Rig& rig, std::string church,
                   ForgetPIN forgetPIN, LiveModel* shared, WorkspaceModels* workspace,
                   SignIn signIn, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      forgetPIN_(std::move(forgetPIN)),
      own_(shared == nullptr ? std::make_unique<LiveModel>() : nullptr),
      screens_(shared == nullptr ? own_.get() : shared),
      workspace_(workspace),
      signIn_(std::move(signIn)) {
  setObjectName("live");
  // A child widget does not paint its window colour by itself, so without this the canvas colour
  // would not show.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  setPalette(palette);

  QLabel* name = plainText(church, Theme::panelTitle(), Theme::text());
  name->setObjectName("live.church");
  screen_ = plainText("", Theme::controlTitle(), Theme::secondaryText());
  screen_->setObjectName("live.screen");
  said_ = plainText("", Theme::body(), Theme::amber());
  said_->setObjectName("live.said");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(8);
  layout->addWidget(name);
  layout->addWidget(screen_);
  layout->addWidget(said_);
  layout->addStretch(1);

  // The callback writes to both labels, so they are made first.
  observations_.follow(main, [this] {
    screen_->setText(qt(LiveModel::title(screens_->screen.get())));
    said_->setText(qt(rig_.said().value_or("")));
  });
}

}  // namespace QovVovividir
