#pragma once

#include <QWidget>

namespace Studio {
class Rig;
}

namespace QovVovividir {

class WrappedText;

// The note on the switcher's picture rate ("firstrun.framerate"): read from the studio when the
// note's place is shown and then every second, since nothing announces a new measurement; only
// a rate the programme shows unevenly gives a sentence, otherwise nothing shows.
class FrameRateNote final : public QWidget {
 public:
  // The rig outlives the note.
  explicit FrameRateNote(Studio::Rig& rig, QWidget* parent = nullptr);

  WrappedText& text() const { return *text_; }

 private:
  void read();

  Studio::Rig& rig_;
  WrappedText* text_;
};

}  // namespace QovVovividir
