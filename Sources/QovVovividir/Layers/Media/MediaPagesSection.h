#pragma once

#include "QovVovividir/Layers/Media/MediaSection.h"
#include "StreamBase/SourceID.h"

class QLabel;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class MediaHeading;
class MediaSaid;
class PageGrid;
class QovButton;

// A slide deck's pages: Previous and Next, the page line and a button for every page, held
// when the deck is on air and this is not the live window's list; then "Change the file…" for
// a PDF deck. A deck that does not run shows only that it works in Live or Next.
class MediaPagesSection final : public MediaSection {
 public:
  MediaPagesSection(Studio::Rig& rig, StreamBase::SourceID source, bool live, MediaSaid& said,
                    QWidget* parent = nullptr);
  void refresh() override;

 private:
  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  const bool live_;
  MediaHeading* heading_;
  QLabel* idle_;
  QLabel* held_;
  QWidget* controls_;
  QovButton* previous_;
  QovButton* next_;
  QLabel* line_;
  PageGrid* grid_;
  QovButton* change_;
};

}  // namespace QovVovividir
