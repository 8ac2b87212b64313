#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"

class QLabel;

namespace QovVovividir {

class SlidesRow;

// This Sunday's slide pictures at a glance: as many numbered thumbnails as fit the width, a tile
// counting the rest, and under them the count, "1 slide" or "<n> slides" ("sunday.slides.count");
// without slides only "No slides chosen." ("sunday.slides.empty"). A file that is missing or not
// a picture still counts, as a plain numbered tile. The pictures are read off the main queue.
// Main queue only.
class SlidesStrip final : public QWidget {
 public:
  explicit SlidesStrip(Platform::MainQueue& main, QWidget* parent = nullptr);

  // The slide pictures in slide order; the same list again changes nothing.
  void setFiles(std::vector<Platform::Url> files);
  const std::vector<Platform::Url>& files() const { return files_; }

  // The thumbnails shown at the present width.
  int shownThumbnails() const;
  // The number on the tile counting the slides not shown; none without the tile.
  std::optional<int> moreCount() const;

 private:
  std::vector<Platform::Url> files_;
  QLabel* empty_;
  SlidesRow* row_;
  QLabel* count_;
};

}  // namespace QovVovividir
