/*
 * Wraps a player view and a Close button in a sheet that owns the media player behind them.
 * Showing the sheet starts playback, and the button ends it through `dismiss`.
 */
#include "QovVovividir/After/Player/PlaySheet.h"

#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Player/SermonPlayer.h"

namespace QovVovividir {

namespace {

constexpr int space = 16;

}  // namespace

// `player_` is declared before `view_`, so it already exists when the view takes a reference to
// it.
PlaySheet::PlaySheet(Studio::Rig& rig, std::optional<std::filesystem::path> file, double duration,
                     double from, Close close, Platform::MediaPlayer::Options sound,
                     QWidget* parent)
    : SheetDialog(playerWidth + 2 * space, std::move(close), parent),
      player_(std::make_unique<Platform::MediaPlayer>(std::move(sound))),
      view_(new SermonPlayer(rig, *player_, std::move(file), duration, from)) {
  setObjectName(QStringLiteral("clips.playsheet"));
  column()->setContentsMargins(space, space, space, space);
  column()->setSpacing(12);
  view_->setFixedWidth(playerWidth);
  column()->addWidget(view_, 0, Qt::AlignRight);
  auto* closeButton = new AfterButton(
      QStringLiteral("Close"), std::nullopt, QovButtonStyle::Kind::secondary, 32, std::nullopt,
      false, std::nullopt, QStringLiteral("clips.closeplayer"), [this] { dismiss(); });
  column()->addWidget(closeButton, 0, Qt::AlignRight);
}

// Members are destroyed before QWidget deletes its children. Left to that, the view would outlive
// `player_`, and its PlayerLayer would call a player that is gone.
PlaySheet::~PlaySheet() { delete view_; }

void PlaySheet::showEvent(QShowEvent* event) {
  SheetDialog::showEvent(event);
  // Qt shows the children before it sends this event, so the view has already given the player its
  // file and opening time.
  player_->play();
}

}  // namespace QovVovividir
