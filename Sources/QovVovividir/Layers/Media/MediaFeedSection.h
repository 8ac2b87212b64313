#pragma once

#include <QPointer>

#include "QovVovividir/Layers/Media/MediaSection.h"
#include "StreamBase/SourceID.h"

class QLabel;
class QMessageBox;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class QovButton;

// A live feed's health in words, amber while it has a problem, and "Reconnect", which restarts
// the feed at once when it is not on air and asks first when viewers would lose its picture.
// Never held: a feed can be reconnected from anywhere.
class MediaFeedSection final : public MediaSection {
 public:
  MediaFeedSection(Studio::Rig& rig, StreamBase::SourceID source, QWidget* parent = nullptr);
  void refresh() override;

  static constexpr const char* alertId = "layers.selected.reconnect.alert";

 private:
  void pressed();
  void ask();

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  QLabel* idle_;
  QLabel* health_;
  QovButton* reconnect_;
  // The question while it is up.
  QPointer<QMessageBox> asking_;
};

}  // namespace QovVovividir
