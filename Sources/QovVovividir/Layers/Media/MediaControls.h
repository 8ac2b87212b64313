#pragma once

#include <QWidget>

#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class MediaSaid;
class MediaSection;
class SourceSound;

// The part of the selected layer's properties that works the source the layer shows: a slide
// deck's pages, a video's transport, a web page's controls, or a live feed's health with its
// reconnect, and pointing a file source at another file. It keeps nothing the studio knows:
// twice a second while shown it re-reads the studio's input actions, through which every
// change goes. A view of one source; a layer showing another source gets a new one. Main queue
// only; the rig outlives the view.
class MediaControls final : public QWidget {
 public:
  // `live`: the layer belongs to the live window's layer list (the stack is `rig.layers()`).
  MediaControls(Studio::Rig& rig, StreamBase::SourceID source, bool live, QWidget* parent = nullptr);

 private:
  enum class Section { none, pages, video, webPage, feed };

  // Re-reads everything shown; the section is made anew only when the source's kind changed.
  void refresh();
  Section sectionNow() const;
  MediaSection* make(Section section);

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  const bool live_;
  Section shown_ = Section::none;
  MediaSection* section_ = nullptr;
  SourceSound* sound_ = nullptr;
  MediaSaid* said_;
};

}  // namespace QovVovividir
