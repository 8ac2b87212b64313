#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"

namespace QovVovividir {

class MoreSlidesTile;
class SlideThumbnail;

// The slides strip's row of numbered thumbnails, 8 pt apart, as many as fit: of the rows of 12,
// 10, 8, 6, 4 and 2 thumbnails (fewer when there are fewer slides), each followed by a tile
// counting the slides it leaves out, the first whose natural width fits the width the row is
// given; the row of 2 when none does. The choice is made from the given width alone and the
// row asks for the widest candidate's width whatever it shows, so what it shows never changes
// the width it gets. Main queue only.
class SlidesRow final : public QWidget {
 public:
  static constexpr int mostThumbnails = 12;
  static constexpr int spacing = 8;

  explicit SlidesRow(Platform::MainQueue& main, QWidget* parent = nullptr);

  // Thumbnails for the first files; those of files that stay at their place are kept.
  void setFiles(const std::vector<Platform::Url>& files);

  int shownThumbnails() const { return shown_; }
  // The number of slides the row leaves out; none when it shows them all.
  std::optional<int> moreCount() const;

  // The natural width of the row that shows up to `candidate` of `files` thumbnails.
  static int naturalWidth(int candidate, int files);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  Platform::MainQueue& main_;
  int files_ = 0;
  int shown_ = 0;
  std::vector<SlideThumbnail*> thumbnails_;
  MoreSlidesTile* more_;
};

}  // namespace QovVovividir
