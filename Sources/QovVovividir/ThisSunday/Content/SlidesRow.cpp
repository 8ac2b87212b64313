/*
 * Keeps thumbnails for the first files and shows as many as the width allows. Resizing only moves
 * and hides them, so a row that narrows and widens again reads no picture twice. Both setFiles and
 * a resize end in place, which stores the shown count that moreCount reads.
 */
#include "QovVovividir/ThisSunday/Content/SlidesRow.h"

#include <algorithm>
#include <array>

#include "QovVovividir/ThisSunday/Content/MoreSlidesTile.h"
#include "QovVovividir/ThisSunday/Content/SlideThumbnail.h"

namespace QovVovividir {

namespace {

// Must stay in descending order, with the first no larger than mostThumbnails: place takes the
// first that fits and falls back on the last, and sizeHint uses the first.
constexpr std::array candidates{12, 10, 8, 6, 4, 2};

}  // namespace

SlidesRow::SlidesRow(Platform::MainQueue& main, QWidget* parent)
    : QWidget(parent), main_(main), more_(new MoreSlidesTile(this)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  more_->hide();
}

void SlidesRow::setFiles(const std::vector<Platform::Url>& files) {
  files_ = static_cast<int>(files.size());
  const std::size_t wanted = std::min(files.size(), std::size_t{mostThumbnails});
  while (thumbnails_.size() > wanted) {
    delete thumbnails_.back();
    thumbnails_.pop_back();
  }
  // A thumbnail's file and number are fixed when it is made, so it is reused only for the same
  // file at the same index.
  for (std::size_t index = 0; index < wanted; ++index) {
    if (index < thumbnails_.size() && thumbnails_[index]->file() == files[index]) continue;
    auto* made = new SlideThumbnail(main_, files[index], static_cast<int>(index) + 1, this);
    if (index < thumbnails_.size()) {
      delete thumbnails_[index];
      thumbnails_[index] = made;
    } else {
      thumbnails_.push_back(made);
    }
  }
  updateGeometry();
  place();
}

std::optional<int> SlidesRow::moreCount() const {
  if (shown_ >= files_) return std::nullopt;
  return files_ - shown_;
}

// For 12 files and candidate 10, the thumbnails take 10 × 116 + 9 × 8 = 1232, and the gap and
// counting tile add 62, giving 1294.
int SlidesRow::naturalWidth(int candidate, int files) {
  const int thumbnails = std::min(candidate, files);
  int width = thumbnails * SlideThumbnail::tileWidth + std::max(0, thumbnails - 1) * spacing;
  if (files > candidate) width += spacing + MoreSlidesTile::tileWidth;
  return width;
}

QSize SlidesRow::sizeHint() const {
  return {naturalWidth(candidates.front(), files_), SlideThumbnail::tileHeight};
}

QSize SlidesRow::minimumSizeHint() const { return {0, SlideThumbnail::tileHeight}; }

void SlidesRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SlidesRow::place() {
  int chosen = candidates.back();
  // With 12 files and a width of 1300, candidate 12 needs 1480 and fails, 10 needs 1294 and is
  // taken, and the tile reads "+2".
  for (const int candidate : candidates) {
    if (naturalWidth(candidate, files_) <= width()) {
      chosen = candidate;
      break;
    }
  }
  shown_ = std::min(chosen, files_);
  int left = 0;
  for (std::size_t index = 0; index < thumbnails_.size(); ++index) {
    SlideThumbnail* thumbnail = thumbnails_[index];
    const bool shown = static_cast<int>(index) < shown_;
    if (shown) {
      thumbnail->move(left, 0);
      left += SlideThumbnail::tileWidth + spacing;
    }
    // Also shows thumbnails made while the row is already on screen, which Qt keeps hidden until
    // told otherwise.
    thumbnail->setVisible(shown);
  }
  const std::optional<int> more = moreCount();
  if (more) {
    more_->setCount(*more);
    more_->move(left, 0);
  }
  more_->setVisible(more.has_value());
}

}  // namespace QovVovividir
