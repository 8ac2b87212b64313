/*
 * Fills a flow page with the hero and the steps card, and makes both anew when an observed value
 * changes. Neither is updated in place: fill() throws the old widgets away and reads the flow
 * again.
 */
#include "QovVovividir/After/Clips/Welcome/WelcomeScreen.h"

#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Welcome/WelcomeHero.h"
#include "QovVovividir/After/Clips/Welcome/WelcomeSteps.h"

namespace QovVovividir {

WelcomeScreen::WelcomeScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                             std::function<void()> otherFolder, QWidget* parent)
    : QWidget(parent),
      clips_(std::move(clips)),
      otherFolder_(std::move(otherFolder)),
      body_(new QWidget),
      page_(new FlowPage({QStringLiteral("welcome"), std::nullopt, false, true, false}, body_)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  // fill() takes this layout back from body_, so it must be in place before fill() can run.
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(24);
  // The values read in the first function are thrown away: reading them is what marks them as
  // followed. Whatever the page comes to show from the flow has to be read here too.
  observations_.follow(
      main,
      [this] {
        (void)clips_->board()->services.get();
        (void)clips_->board()->lengths.get();
        (void)clips_->emailTo();
      },
      [this] { fill(); });
}

std::vector<QString> WelcomeScreen::stepTitles(bool emails) {
  return {QStringLiteral("Pick Sunday\u2019s video"), QStringLiteral("Mark the sermon"),
          QStringLiteral("Send it"),
          emails ? QStringLiteral("Clips by email in about 15 minutes")
                 : QStringLiteral("Clips in about 15 minutes")};
}

// The first match wins, so the list must come newest first. If the front service is still being
// recorded, the second is taken; an empty list gives nothing.
std::optional<Studio::RecordedService> WelcomeScreen::latest(
    const std::vector<Studio::RecordedService>& services) {
  for (const Studio::RecordedService& service : services) {
    if (!service.isRecordingNow()) return service;
  }
  return std::nullopt;
}

void WelcomeScreen::fill() {
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  // takeAt() only takes the item out of the layout. The widget would stay a child of body_, so it
  // is deleted as well as the item.
  while (QLayoutItem* item = column->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  column->addWidget(new WelcomeHero(clips_, otherFolder_));
  column->addWidget(new WelcomeSteps(stepTitles(clips_->emailTo().has_value())));
}

}  // namespace QovVovividir
