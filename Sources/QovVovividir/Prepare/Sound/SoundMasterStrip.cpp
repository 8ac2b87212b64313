/*
 * Lays out the master gain's fader, meter and words, and keeps the fader and words equal to the
 * gain the rig holds. A drag is turned into a level by SoundScale and set on the rig, and
 * refresh() turns the gain back into a position and words. The meter takes another path: its owner
 * pushes readings in through showMeter().
 */
#include "QovVovividir/Prepare/Sound/SoundMasterStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Sound/SoundFader.h"
#include "QovVovividir/Prepare/Sound/SoundMeter.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

QColor border() {
  QColor colour = Theme::text();
  colour.setAlphaF(0.4f);
  return colour;
}

}  // namespace

SoundMasterStrip::SoundMasterStrip(Studio::Rig& rig, QWidget* parent)
    : SoundStripFrame(parent), rig_(rig) {
  setObjectName(QStringLiteral("sound.master"));
  setBorder(border(), 1.5);
  QVBoxLayout* stack = column();

  QLabel* title = sheetText(Theme::controlTitle(), Theme::text(), this);
  title->setText(QStringLiteral("Master"));
  stack->addWidget(title);
  QLabel* what = sheetText(Theme::body(), Theme::secondaryText(), this);
  what->setText(QStringLiteral("What viewers hear"));
  stack->addWidget(what);

  meter_ = new SoundMeter(this);
  // The gain is read when it is asked for, so the spoken value is current even between refreshes.
  const auto gain = [this] { return static_cast<double>(rig_.soundPage().master().linear); };
  // The fader starts at 0 and gets its real position from refresh(). The last, empty member of its
  // speech is `adjust`, so it offers no increase or decrease actions.
  fader_ = new SoundFader(
      0,
      [this](double position) {
        rig_.soundPage().setMaster(SoundScale::level(position));
        // Reading the gain back moves the knob to what the rig accepted, which need not be where
        // the pointer asked.
        refresh();
      },
      {QStringLiteral("Master volume"), [gain] { return SoundScale::words(gain(), true); }, {}},
      this);
  fader_->setObjectName(QStringLiteral("sound.master.level"));
  stack->addLayout(levelRow(meter_, fader_), 1);

  words_ = sheetText(Theme::font(22, Theme::Weight::bold), Theme::text(), this);
  words_->setObjectName(QStringLiteral("sound.master.words"));
  words_->setAlignment(Qt::AlignHCenter);
  stack->addWidget(words_);

  QLabel* clipping = sheetText(Theme::body(), Theme::secondaryText(), this);
  clipping->setWordWrap(true);
  clipping->setText(QStringLiteral("Stop clipping is always on."));
  stack->addWidget(clipping);
  observations_.follow(rig_.main(), [this] { refresh(); });
}

// The observation's callback uses the fader and the words, so it ends first.
SoundMasterStrip::~SoundMasterStrip() { observations_.endAll(); }

void SoundMasterStrip::refresh() {
  const double gain = rig_.soundPage().master().linear;
  fader_->setFraction(SoundScale::position(gain));
  words_->setText(SoundScale::words(gain, true));
}

// The linear reading is mapped to the meter's own scale, by a different function from the one that
// places the fader.
void SoundMasterStrip::showMeter(float reading) {
  meter_->setFraction(SoundScale::meterFraction(reading));
}

}  // namespace QovVovividir
