#pragma once

#include <QWidget>

#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class FeedImage;

// The still of one part of the order of service: what its scene puts on screen now, as the
// engine renders it, refreshed once a second while shown, black until its first picture. It
// keeps 16:9 inside whatever room it is given, centred there, its corners rounded 6 pt in the
// panel colour of the cards that hold it. Every still of one scene shares the scene's one
// preview, which goes when the last of them leaves the screen. The rig outlives the still.
class PartStill final : public QWidget {
 public:
  PartStill(Studio::Rig& rig, StreamBase::SceneID part, QWidget* parent = nullptr);

  const StreamBase::SceneID& part() const { return part_; }
  FeedImage& picture() const { return *picture_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr double aspect = 16.0 / 9.0;
  static constexpr double radius = 6;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const StreamBase::SceneID part_;
  FeedImage* picture_;
};

}  // namespace QovVovividir
