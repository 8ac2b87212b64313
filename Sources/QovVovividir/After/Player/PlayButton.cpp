/*
 * Paints a play or pause symbol from one flag, which the owner sets through `showPlaying`. A click
 * does not change the flag, so the symbol follows what the player reports and not the presses.
 */
#include "QovVovividir/After/Player/PlayButton.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/Symbols.h"

namespace QovVovividir {

namespace {

// The symbol's size, as a 15 pt glyph stands in the box.
constexpr double glyph = 15;

}  // namespace

PlayButton::PlayButton(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("clips.play"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Play"));
}

void PlayButton::showPlaying(bool playing) {
  // PlayerControls calls this at each refresh, so an unchanged state leaves before any renaming or
  // repainting.
  if (playing == playing_) return;
  playing_ = playing;
  setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
  update();
}

void PlayButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Centred: in the 20 by 28 box the 15-wide glyph starts at x 2.5 and y 6.5.
  const QRectF box((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph);
  Symbols::paint(painter, box, playing_ ? "pause" : "play",
                 isDown() ? QColor(255, 255, 255, 200) : Qt::white);
}

}  // namespace QovVovividir
