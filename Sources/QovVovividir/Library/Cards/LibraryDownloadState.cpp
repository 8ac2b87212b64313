/*
 * Shows a status line with a refusal message below it. The first step of the observation asks the
 * board about the items and reduces the answers to one `DownloadLine`, held in `read_`; the second
 * copies that value into the two child widgets. `shown()` returns the same value, so it tells what
 * was last read.
 */
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "Studio/Library/LibraryBoard.h"

namespace QovVovividir {

LibraryDownloadState::LibraryDownloadState(Platform::MainQueue& main,
                                           const Studio::LibraryBoard& board,
                                           std::vector<BrevaneLibrary::ContentItem> items,
                                           QWidget* parent)
    : QWidget(parent),
      board_(board),
      items_(std::move(items)),
      line_(new StateLine({}, this)),
      refusal_(new QLabel(this)) {
  refusal_->setTextFormat(Qt::PlainText);
  refusal_->setWordWrap(true);
  refusal_->setFont(Theme::body());
  QPalette colours = refusal_->palette();
  colours.setColor(QPalette::WindowText, Theme::amber());
  refusal_->setPalette(colours);
  // Inside a card's button the text would take the button's colour instead.
  refusal_->setForegroundRole(QPalette::WindowText);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(line_);
  column->addWidget(refusal_);
  observations_.follow(
      main, [this] { read_ = downloadLine(itemDownloads(board_, items_), board_.isOffline.get()); },
      [this] {
        line_->setLine(read_.line);
        // Without a refusal the old message is cleared as well as hidden, and a hidden label takes
        // no room in the column.
        refusal_->setText(QString::fromStdString(read_.refusal.value_or(std::string())));
        refusal_->setVisible(read_.refusal.has_value());
      });
}

}  // namespace QovVovividir
