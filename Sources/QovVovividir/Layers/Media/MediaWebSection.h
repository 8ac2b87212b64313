#pragma once

#include <array>

#include "QovVovividir/Layers/Media/MediaSection.h"
#include "StreamBase/SourceID.h"

class QLabel;
class QLineEdit;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class MediaSaid;
class MiddleCutLines;
class QovButton;
class SwitchToggle;

// A web page's controls: the device it is shown as, its address and state, whether viewers
// hear it, browsing it, its history and reload, and editing its address (Return opens the
// address typed; a refused one keeps the field open with the sentence why). Every control asks
// the page itself, running or not; nothing here is held while it is on air.
class MediaWebSection final : public MediaSection {
 public:
  MediaWebSection(Studio::Rig& rig, StreamBase::SourceID source, MediaSaid& said,
                  QWidget* parent = nullptr);
  void refresh() override;

 private:
  void chooseDevice(std::size_t index);
  void edit();
  void submit();

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  MediaSaid& said_;
  bool editing_ = false;
  std::array<QovButton*, 3> devices_{};
  MiddleCutLines* address_;
  SwitchToggle* sound_;
  QovButton* browse_;
  QovButton* back_;
  QovButton* forward_;
  QovButton* reload_;
  QWidget* field_;
  QLineEdit* typed_;
  QLabel* hint_;
};

}  // namespace QovVovividir
