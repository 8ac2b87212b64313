/*
 * Builds one scene's button from child widgets; of its own pixels the card paints only the
 * background. The constructor gets the scene's feed from the rig, hands its attach and detach
 * calls to the still, and stacks the still over a row of illustration, title and key cap.
 * Afterwards the owner feeds in two things: the width, from which the still's height is worked
 * out, and whether the scene is on air. The frame over the card keeps no copy of that second state
 * but asks the card whenever it paints.
 */
#include "QovVovividir/Live/Volunteer/VolunteerSceneCard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/RoundedCorners.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/Monitors/MonitorFeed.h"
#include "StreamBase/RenderTarget.h"

namespace QovVovividir {
namespace {

constexpr int padding = 8;
constexpr double pictureRadius = 6;
constexpr double onAirWidth = 3;
constexpr double stillEvery = 1;  // seconds

// A layer over the whole of its parent, following the parent's size; it takes no clicks.
class Cover : public QWidget {
 public:
  explicit Cover(QWidget& under) : QWidget(&under) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout holds the cover, so watching the parent's events is its only way to learn of a new
    // size.
    under.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) {
      setGeometry(parentWidget()->rect());
      raise();
    }
    // The event is watched, not consumed: the parent must still get its own resize to lay out its
    // parts.
    return false;
  }
};

class OnAirFrame final : public Cover {
 public:
  explicit OnAirFrame(VolunteerSceneCard& card) : Cover(card), card_(card) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!card_.isOnAir()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBorder(painter, QRectF(rect()), layerRowChromeRadius, Theme::red(), onAirWidth);
  }

 private:
  const VolunteerSceneCard& card_;
};

}  // namespace

VolunteerSceneCard::VolunteerSceneCard(Platform::MainQueue& main, Studio::Rig& rig, int number,
                                       const StreamBase::SceneID& scene, const QString& title,
                                       const std::string& type, double aspect, QWidget* parent)
    : HoverButton(parent), scene_(scene), aspect_(aspect) {
  setObjectName(QStringLiteral("volunteer.scene.%1").arg(number));
  setAccessibleName(title);
  setText(title);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Ignored across, so the column sets the width whatever the contents would like; fixed in
  // height, which therefore follows the still's.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  const MonitorFeed feed = MonitorFeed::of(rig, StreamBase::RenderTarget::scene(scene));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(8);
  // Made without a parent; adding it to the column below makes it the card's child, and the card
  // then deletes it.
  still_ = new FeedImage(main, feed.attach, feed.detach, stillEvery);
  new RoundedCorners(*still_, pictureRadius, Theme::control);
  column->addWidget(still_);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new SceneArtView(type, 28), 0, Qt::AlignVCenter);
  title_ = new OneLineText(title, Theme::panelTitle(), Theme::text(), 1);
  // The title takes the room the key cap leaves and is cut there, never widening the card.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 1, Qt::AlignVCenter);
  if (number >= 1 && number <= 9) {
    row->addWidget(new KeyCap(QString::number(number)), 0, Qt::AlignVCenter);
  }
  column->addLayout(row);

  // The parts only show; the card takes every press.
  for (QWidget* part : findChildren<QWidget*>()) part->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Made last so that it lies above the other children. It comes after the sweep above because
  // Cover already lets clicks through by itself.
  frame_ = new OnAirFrame(*this);
}

void VolunteerSceneCard::setCardWidth(int width) {
  // The padding comes off both sides first: a width of 176 leaves 160, which at 16:9 gives a still
  // 90 high. A width under 16 gives 0, never a negative height.
  const int pictureWidth = std::max(0, width - 2 * padding);
  still_->setFixedHeight(static_cast<int>(std::lround(pictureWidth / aspect_)));
}

void VolunteerSceneCard::setOnAir(bool onAir) {
  // The grid sets this on its cards at each rebuild, so an unchanged state must not cost a
  // repaint.
  if (onAir_ == onAir) return;
  onAir_ = onAir;
  frame_->update();
}

QString VolunteerSceneCard::drawnTitle() const { return title_->drawnText(); }

void VolunteerSceneCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

bool VolunteerSceneCard::hitButton(const QPoint& position) const {
  // Tests the middle of the pixel, so (0, 0) is tried at (0.5, 0.5). A press in a corner outside
  // the rounded shape does not count.
  return layerRowChromeContains(QRectF(rect()), QPointF(position) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
