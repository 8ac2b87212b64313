/*
 * Builds the page's frame once and refills it from the flow whenever something it follows changes.
 * fill() either has listCards() make a new grid or tells the made cards to present themselves,
 * then renews the parts row, the summary and the state of "Next". Presses change the flow and not
 * the page, which learns of them through the observation. listed_ and chosen_ are shared with the
 * grid's card maker, which runs again during scrolling, so both must be up to date whenever a card
 * may be made.
 */
#include "QovVovividir/After/Clips/Choose/ChooseScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstddef>
#include <optional>
#include <utility>

#include "QovVovividir/After/Clips/Choose/CardGrid.h"
#include "QovVovividir/After/Clips/Choose/ChooseCard.h"
#include "QovVovividir/After/Clips/Choose/ChooseWords.h"
#include "QovVovividir/After/Clips/Choose/ElsewhereTile.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

ChooseScreen::ChooseScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                           std::function<void()> otherFolder, QWidget* parent)
    : QWidget(parent),
      clips_(std::move(clips)),
      otherFolder_(std::move(otherFolder)),
      body_(new QWidget),
      summary_(new QLabel) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(
      new PageHead(QStringLiteral("Which recording has the sermon in it?"),
                   QStringLiteral("Services recorded on this computer, newest first.")));
  auto* held = new QVBoxLayout(body_);
  held->setContentsMargins(0, 0, 0, 0);
  held->setSpacing(16);
  column->addWidget(body_);

  auto* footer = new QWidget;
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // The button's action holds its own share of the flow and does not reach through the page.
  row->addWidget(new AfterButton(
      QStringLiteral("Cancel"), std::nullopt, QovButtonStyle::Kind::secondary, 44, std::nullopt,
      false, std::nullopt, QStringLiteral("clips.cancel"), [clips = clips_] { clips->cancel(); }));
  row->addStretch(1);
  summary_->setObjectName(QStringLiteral("clips.chosen"));
  summary_->setTextFormat(Qt::PlainText);
  QPalette colours = summary_->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  summary_->setPalette(colours);
  row->addWidget(summary_);
  next_ = new AfterButton(QStringLiteral("Next: Mark the sermon"), "arrow.right",
                          QovButtonStyle::Kind::primary, 44, 190, false, std::nullopt,
                          QStringLiteral("clips.next"), [clips = clips_] { clips->next(); });
  row->addWidget(next_);

  page_ = new FlowPage(
      {QStringLiteral("choose"), ClipsFlowViews::stepNumber(*clips_), false, false, false}, content,
      footer);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  // The first function reads what the page depends on and drops the values; the second redraws.
  // Anything new that fill() shows has to be read here as well, or its changes may go unseen. This
  // comes last because fill() uses page_ and next_.
  observations_.follow(
      main,
      [this] {
        (void)clips_->board()->services.get();
        (void)clips_->board()->lengths.get();
        (void)clips_->selected.get();
        (void)clips_->isMatching.get();
        (void)clips_->canContinue();
        (void)clips_->sentSermons();
      },
      [this] { fill(); });
}

void ChooseScreen::fill() {
  const auto chosen = ClipsFlowViews::service(*clips_, clips_->selected.get());
  // Set before any card is made or updated below, since both compare their service's id with it.
  chosen_ = chosen ? std::optional(chosen->id) : std::nullopt;
  // On the first fill an empty board equals the empty listed_, so the test for a missing grid is
  // what still brings up the tile.
  if (grid_ == nullptr || clips_->board()->services.get() != listed_) {
    listCards(clips_->board()->services.get());
  } else {
    for (std::size_t at = 0; at < grid_->count(); ++at) {
      // Places without a card are skipped without loss: a card made later reads chosen_ at that
      // moment.
      if (ChooseCard* card = grid_->card(at)) card->present(listed_[at].id == chosen_);
    }
  }
  delete parts_;
  parts_ = nullptr;
  // A service of one part leaves nothing to ask, so the row is left out.
  if (chosen && chosen->parts.size() > 1) {
    parts_ = partsRow(*chosen);
    body_->layout()->addWidget(parts_);
  }
  summary_->setText(ChooseWords::chosen(*clips_));
  next_->setEnabled(clips_->canContinue());
}

void ChooseScreen::listCards(std::vector<Studio::RecordedService> services) {
  // The new list has to be in place before the grid is made, because the grid's constructor calls
  // the maker for place 0 at once.
  listed_ = std::move(services);
  delete grid_;
  grid_ = new CardGrid(
      page_->scrollArea(), listed_.size(),
      [this](std::size_t at) {
        return new ChooseCard(*clips_, listed_[at], listed_[at].id == chosen_);
      },
      new ElsewhereTile(otherFolder_));
  // Put at the top, as the parts row of the previous fill may still be in the layout. The cast
  // holds because the constructor gave body_ a QVBoxLayout, and a plain QLayout has no
  // insertWidget().
  static_cast<QVBoxLayout*>(body_->layout())->insertWidget(0, grid_);
}

QWidget* ChooseScreen::partsRow(const Studio::RecordedService& chosen) {
  auto* made = new QWidget;
  made->setObjectName(QStringLiteral("clips.parts"));
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* question = new QLabel(QStringLiteral("Which part has the sermon?"));
  question->setTextFormat(Qt::PlainText);
  question->setFont(Theme::controlTitle());
  QPalette colours = question->palette();
  colours.setColor(QPalette::WindowText, Theme::text());
  question->setPalette(colours);
  row->addWidget(question);
  // The selection is read without a test: fill() calls this only after finding the service that
  // the selection belongs to.
  const std::string selected = Studio::ClipsFlow::keyOf(*clips_->selected.get());
  for (const Studio::RecordedPart& part : chosen.parts) {
    const bool isChosen = Studio::ClipsFlow::keyOf(part.url) == selected;
    // Each action keeps its own copy of the part's file, since the service passed in is a local of
    // fill() and is gone by the time of a press.
    row->addWidget(new AfterButton(
        ChooseWords::partTitle(*clips_, part),
        isChosen ? std::optional<std::string>("checkmark") : std::nullopt,
        isChosen ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary, 32,
        std::nullopt, false, std::nullopt, QStringLiteral("clips.part.%1").arg(part.number),
        [clips = clips_, file = part.url] { clips->select(file); }));
  }
  row->addStretch(1);
  return made;
}

}  // namespace QovVovividir
