/*
 * Stacks a message for the empty list, the row of thumbnails and a count, and shows either the
 * message or the other two. setFiles hands a changed list to the row and switches between these
 * states, and the queries ask the row only while there are files.
 */
#include "QovVovividir/ThisSunday/Content/SlidesStrip.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Content/SlidesRow.h"

namespace QovVovividir {

SlidesStrip::SlidesStrip(Platform::MainQueue& main, QWidget* parent)
    : QWidget(parent),
      empty_(sheetText(Theme::body(), Theme::secondaryText(), this)),
      row_(new SlidesRow(main, this)),
      count_(sheetText(Theme::font(12, Theme::Weight::regular), Theme::secondaryText(), this)) {
  setObjectName(QStringLiteral("sunday.slides.strip"));
  empty_->setObjectName(QStringLiteral("sunday.slides.empty"));
  empty_->setText(QStringLiteral("No slides chosen."));
  count_->setObjectName(QStringLiteral("sunday.slides.count"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(SlidesRow::spacing);
  column->addWidget(empty_, 0, Qt::AlignLeading);
  column->addWidget(row_);
  column->addWidget(count_, 0, Qt::AlignLeading);
  // A taller strip keeps its pieces together at the top.
  column->addStretch(1);
  // The list starts empty and setFiles returns early for an equal one, so a first empty list would
  // not hide these.
  row_->hide();
  count_->hide();
}

void SlidesStrip::setFiles(std::vector<Platform::Url> files) {
  if (files == files_) return;
  // The parameter is moved from here, so the lines below read the member.
  files_ = std::move(files);
  const int count = static_cast<int>(files_.size());
  row_->setFiles(files_);
  // Counts the whole list, not the thumbnails shown: with 15 files and ten thumbnails this reads
  // "15 slides" beside a "+5" tile.
  count_->setText(QString::number(count) +
                  (count == 1 ? QStringLiteral(" slide") : QStringLiteral(" slides")));
  empty_->setVisible(files_.empty());
  row_->setVisible(!files_.empty());
  count_->setVisible(!files_.empty());
}

int SlidesStrip::shownThumbnails() const { return files_.empty() ? 0 : row_->shownThumbnails(); }

std::optional<int> SlidesStrip::moreCount() const {
  return files_.empty() ? std::nullopt : row_->moreCount();
}

}  // namespace QovVovividir
