#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Inputs/SavedInput.h"

class QLabel;
class QSlider;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ClapPanel;
class OneLineText;

// One source's lip-sync delay on the Sound page: its name and the delay in words
// ("sound.<id>.delay.value": "No delay", "-40 ms", "120 ms"), a slider over the delays a source
// may have ("sound.<id>.delay") whose every value is rounded to 10 ms before it is set, and for
// a sound device the clap entry. The row follows the delay in force, whoever sets it (the clap
// wizard of the live window among them), so the slider moves on from the delay stored; after
// its own change it reads the delay again at once, so a refused one springs back. Main queue
// only; the rig outlives the row.
class SoundDelayRow final : public QWidget {
 public:
  SoundDelayRow(Studio::Rig& rig, const Studio::SavedInput& input, QWidget* parent = nullptr);
  ~SoundDelayRow() override;

  // The delay set for a slider value: to the nearest 10 ms, halves away from zero.
  static int roundedDelay(double value);
  // "No delay", or the whole milliseconds with " ms".
  static QString words(int delayMs);

  // Reads the name and the delay in force again.
  void refresh();

  QSlider& slider() const { return *slider_; }
  ClapPanel* clapPanel() const { return clap_; }

 private:
  int delay() const;

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  OneLineText* name_;
  QLabel* value_;
  QSlider* slider_;
  ClapPanel* clap_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
