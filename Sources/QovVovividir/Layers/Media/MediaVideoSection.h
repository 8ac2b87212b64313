#pragma once

#include <optional>

#include "QovVovividir/Layers/Media/MediaSection.h"
#include "StreamBase/SourceID.h"

class QLabel;
class QSlider;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class MediaHeading;
class MediaSaid;
class QovButton;
class SwitchToggle;

// A video file's transport: Play or Pause, From the start, the position slider and the time
// left, held when the video is on air and this is not the live window's list; then whether it
// plays again at its end and "Change the file…". While the slider is dragged the re-reads leave
// its thumb where the hand is; letting go seeks there once.
class MediaVideoSection final : public MediaSection {
 public:
  MediaVideoSection(Studio::Rig& rig, StreamBase::SourceID source, bool live, MediaSaid& said,
                    QWidget* parent = nullptr);
  void refresh() override;

  // The slider counts milliseconds.
  static constexpr double perSecond = 1000;

 private:
  void released();
  void stepped(int action);

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  const bool live_;
  MediaSaid& said_;
  // Seconds under the slider while the hand moves it.
  std::optional<double> scrub_;
  MediaHeading* heading_;
  QLabel* idle_;
  QLabel* held_;
  QWidget* controls_;
  QovButton* play_;
  QovButton* pause_;
  QSlider* slider_;
  QLabel* left_;
  SwitchToggle* loop_;
};

}  // namespace QovVovividir
