/*
 * Stacks a still, the player's pictures, the control bar and a silence note over one another in a
 * 16:9 area. No layout manages these children: `resizeEvent` places the first three, and
 * `placeNote` the note, both on a resize and when its text changes.
 */
#include "QovVovividir/After/Player/PlayerScreen.h"

#include <cmath>
#include <utility>

#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Player/PlayerControls.h"
#include "QovVovividir/After/Player/PlayerLayer.h"
#include "QovVovividir/After/Player/SilenceNote.h"

namespace QovVovividir {

namespace {

constexpr double corner = 10;
constexpr double aspect = 16.0 / 9.0;

}  // namespace

// Siblings stack in the order they are created, which follows the member order in the header.
// Moving `still_` after `layer_` there would put the still over the moving pictures.
PlayerScreen::PlayerScreen(Platform::MediaPlayer& player, Platform::MainQueue& main,
                           std::optional<std::filesystem::path> file, double from, QWidget* parent)
    : QWidget(parent),
      still_(new FramePicture(std::move(file), from, corner, this)),
      layer_(new PlayerLayer(player, corner, this)),
      controls_(new PlayerControls(player, main, this)),
      note_(new SilenceNote(this)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int PlayerScreen::heightForWidth(int width) const {
  // A width of 640 gives a height of 360.
  return static_cast<int>(std::lround(width / aspect));
}

QSize PlayerScreen::sizeHint() const {
  constexpr int width = 640;
  return {width, heightForWidth(width)};
}

void PlayerScreen::setSilenceNote(const std::optional<QString>& note) {
  // The text goes in before the placing, because `placeNote` measures the height of the new text.
  note_->setNote(note);
  placeNote();
}

void PlayerScreen::resizeEvent(QResizeEvent*) {
  const QRect whole = rect();
  still_->setGeometry(whole);
  layer_->setGeometry(whole);
  const int barHeight = controls_->height();
  controls_->setGeometry(0, whole.height() - barHeight, whole.width(), barHeight);
  placeNote();
}

void PlayerScreen::placeNote() {
  if (!note_->note()) return;
  const int width = this->width();
  const int wrapped = note_->heightForWidth(width);
  // QWidget answers -1 when the height does not depend on the width; the size hint's height is
  // used then.
  note_->setGeometry(0, 0, width, wrapped > 0 ? wrapped : note_->sizeHint().height());
}

}  // namespace QovVovividir
