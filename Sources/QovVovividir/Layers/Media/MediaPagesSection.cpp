/*
 * Turns the pages of a deck and shows where it stands. Buttons and grid send the turn to the
 * studio and then call `refresh`, so the view follows what the studio reports and not what was
 * pressed. `refresh` sorts the deck into three states: not running, held because it is on air
 * outside the live list, or free to turn. The turning controls sit in one container, so that
 * hiding or disabling it covers them together.
 */
#include "QovVovividir/Layers/Media/MediaPagesSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Media/MediaHeading.h"
#include "QovVovividir/Layers/Media/MediaPieces.h"
#include "QovVovividir/Layers/Media/PageGrid.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

MediaPagesSection::MediaPagesSection(Studio::Rig& rig, StreamBase::SourceID source, bool live,
                                     MediaSaid& said, QWidget* parent)
    : MediaSection(parent), rig_(rig), source_(std::move(source)), live_(live) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  heading_ = new MediaHeading(QStringLiteral("PAGES"), this);
  column->addWidget(heading_);
  idle_ = MediaPieces::idleLine(this);
  column->addWidget(idle_);
  held_ = MediaPieces::heldLine(this);
  column->addWidget(held_);

  controls_ = new QWidget(this);
  auto* group = new QVBoxLayout(controls_);
  group->setContentsMargins(0, 0, 0, 0);
  group->setSpacing(8);
  auto* turns = new QHBoxLayout;
  turns->setSpacing(8);
  previous_ = MediaPieces::control("Previous", "chevron.left", "layers.selected.page.previous",
                                   controls_);
  next_ = MediaPieces::control("Next", "chevron.right", "layers.selected.page.next", controls_);
  // Re-reads at once, so that the page line does not wait for the next timed re-read.
  connect(previous_, &QovButton::clicked, this, [this] {
    rig_.inputs().turnPage(source_, -1);
    refresh();
  });
  connect(next_, &QovButton::clicked, this, [this] {
    rig_.inputs().turnPage(source_, 1);
    refresh();
  });
  turns->addWidget(previous_);
  turns->addWidget(next_);
  group->addLayout(turns);
  line_ = MediaPieces::smallLine(Theme::secondaryText(), "layers.selected.page.count", controls_);
  group->addWidget(line_);
  grid_ = new PageGrid(
      [this](int page) {
        rig_.inputs().showPage(page, source_);
        refresh();
      },
      controls_);
  group->addWidget(grid_);
  column->addWidget(controls_);

  // Placed outside `controls_`, so it stays usable while the deck is held or not running.
  change_ = MediaPieces::changeFile(rig_, source_, {QStringLiteral("application/pdf")}, said, this);
  column->addWidget(change_);
  refresh();
}

void MediaPagesSection::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  // Done before the early return below, since it depends on the saved input and not on a running
  // deck. A source with no saved input counts as not loose pictures and keeps the button.
  change_->setVisible(!MediaPieces::isLoosePictures(inputs, source_));
  const std::optional<Studio::MediaControls::Pages> pages = inputs.pages(source_);
  idle_->setVisible(!pages);
  controls_->setVisible(pages.has_value());
  if (!pages) {
    heading_->set(std::nullopt, false);
    // The held line is not part of `controls_`, so it has to be hidden separately.
    held_->hide();
    return;
  }
  const bool onAir = inputs.isOnAir(source_);
  const bool held = onAir && !live_;
  heading_->set(MediaPieces::onAirNote(onAir, live_), onAir);
  held_->setVisible(held);
  // Disabling the container disables what is in it, whatever the buttons are set to below; their
  // own settings count again once it is enabled.
  controls_->setEnabled(!held);
  // Pages count from 0. In a deck of 5, page 0 disables Previous, and page 4 disables Next because
  // 4 < 4 is false. With a count of 0 at page 0 both are off.
  previous_->setEnabled(pages->page > 0);
  next_->setEnabled(pages->page < pages->count - 1);
  QString line = QStringLiteral("Reading the pages\u2026");
  // A count of 0 means the pages are not known yet. Otherwise page 0 of 5 reads "Page 1 of 5".
  if (pages->count > 0) {
    line = QStringLiteral("Page %1 of %2").arg(pages->page + 1).arg(pages->count);
    if (live_) line += QStringLiteral(" \u00b7 \u2190 \u2192 turn it");
  }
  if (line_->text() != line) line_->setText(line);
  grid_->setPages(pages->count, pages->page);
}

}  // namespace QovVovividir
