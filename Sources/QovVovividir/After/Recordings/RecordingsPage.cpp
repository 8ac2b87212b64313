/*
 * Builds two scrolling columns and fills them from the board. Each time the followed state
 * changes, one function copies the services, the shown service and its log summary, and the other
 * compares them with listed_, detailed_ and detailedHealth_ to rebuild just what differs:
 * listRows() for the left, showDetail() for the right. A new choice therefore leaves the list and
 * its scroll position alone. Choosing a video runs beside this, with picking_ keeping a second
 * chooser from opening.
 */
#include "QovVovividir/After/Recordings/RecordingsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/After/Recordings/LazyRows.h"
#include "QovVovividir/After/Recordings/RecordingRow.h"
#include "QovVovividir/After/Recordings/VideoImporter.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int rowGap = 8;

QWidget* emptyText() {
  auto* text =
      new QLabel(QStringLiteral("No recordings yet. When a service ends, its recording shows here."));
  text->setObjectName(QStringLiteral("recordings.empty"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
  text->setFont(Theme::body());
  QPalette colours = text->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  text->setPalette(colours);
  return text;
}

}  // namespace

RecordingsPage::RecordingsPage(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                               std::function<void()> makeClips, Detail detail, QWidget* parent)
    : QWidget(parent),
      main_(main),
      clips_(std::move(clips)),
      makeClips_(std::move(makeClips)),
      detail_(std::move(detail)),
      sendAgain_(*this, *clips_, main) {
  setObjectName(QStringLiteral("recordings"));
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(32, 24, 32, 24);
  page->setSpacing(24);

  auto* left = new QWidget(this);
  left->setFixedWidth(listWidth);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new PageHead(QStringLiteral("Recordings"),
                                 QStringLiteral("Every service you record is saved on this computer."),
                                 left));
  // The empty widget holds the place until the first listRows() puts the real column there.
  list_ = cardScroll(new QWidget, left);
  column->addWidget(list_, 1);
  column->addWidget(hairline(Qt::Horizontal, left));
  column->addWidget(new AfterButton(QStringLiteral("Use a video from another folder or drive"),
                                    "folder", QovButtonStyle::Kind::secondary, 32, std::nullopt,
                                    false, std::nullopt, QStringLiteral("recordings.otherfolder"),
                                    [this] { pick(); }, left),
                    0, Qt::AlignLeading);
  page->addWidget(left);
  page->addWidget(hairline(Qt::Vertical, this));
  right_ = cardScroll(new QWidget, this);
  page->addWidget(right_, 1);

  // These three carry what the first function reads to the second.
  auto services = std::make_shared<std::vector<Studio::RecordedService>>();
  auto shown = std::make_shared<std::optional<Studio::RecordedService>>();
  auto health = std::make_shared<std::optional<Studio::ServiceHealth>>();
  observations_.follow(
      main_,
      [this, services, shown, health] {
        const auto& board = *clips_->board();
        *services = board.services.get();
        *shown = board.service();
        // The services are listed as soon as they are found and their logs summarised after.
        *health = *shown ? board.summary(**shown) : std::nullopt;
      },
      [this, services, shown, health] {
        // An empty board equals the empty listed_, so without the test of rows_ the first pass
        // would make no column and rows() would dereference null.
        const bool changed = !rows_ || *services != listed_;
        if (changed) listRows(*services);
        const auto id = *shown ? std::optional((*shown)->id) : std::nullopt;
        // A changed list renews the detail even for the same id, as the service's other data may
        // differ. So does a summary that arrives later: the detail is made first without one, then
        // again with it.
        if (changed || id != detailed_ || *health != detailedHealth_) {
          detailedHealth_ = *health;
          showDetail(*shown);
        }
      });
}

void RecordingsPage::listRows(const std::vector<Studio::RecordedService>& services) {
  // Set before the column is made: LazyRows asks for row 0 in its constructor, and later rows are
  // read from listed_ by the same index as they come into view.
  listed_ = services;
  const int scrolled = list_->verticalScrollBar()->value();
  rows_ = new LazyRows(*list_, listed_.size(), rowGap, [this](std::size_t at) -> QWidget* {
    return new RecordingRow(main_, clips_, listed_[at]);
  });
  // The scroll area deletes its former widget here, and the old rows with it, and goes back to the
  // top, hence the position read before and restored after.
  list_->setWidget(rows_);
  // Has to follow setWidget(), which turns the background fill on.
  rows_->setAutoFillBackground(false);
  list_->verticalScrollBar()->setValue(scrolled);
}

void RecordingsPage::showDetail(const std::optional<Studio::RecordedService>& service) {
  detailed_ = service ? std::optional(service->id) : std::nullopt;
  // Held at the top of the column, however short it is.
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(service ? detail_(*service) : emptyText());
  column->addStretch(1);
  right_->setWidget(holder);
  // After setWidget() for the same reason as in listRows().
  holder->setAutoFillBackground(false);
}

void RecordingsPage::pick() {
  // Presses while the chooser is open do nothing; its closing callback clears the flag, whether or
  // not a file was chosen.
  if (picking_) return;
  picking_ = true;
  VideoImporter::choose(*this, clips_, makeClips_, [this] { picking_ = false; });
}

}  // namespace QovVovividir
