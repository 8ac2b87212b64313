/*
 * Shows a regularly refreshed picture of one scene, kept at a fixed aspect within whatever room
 * the widget is given. The constructor puts the feed's image in the widget and a corner mask on
 * the image without any layout, so resizeEvent has to place both. A layout around the widget
 * learns the matching height from heightForWidth.
 */
#include "QovVovividir/Prepare/PartStill.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

#include "QovVovividir/Components/FeedImage.h"
#include "QovVovividir/Components/MonitorFeed.h"
#include "QovVovividir/Components/PictureFit.h"
#include "QovVovividir/Components/Theme.h"
#include "StreamBase/RenderTarget.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr double every = 1;  // seconds between refreshes

// The panel colour over the picture's corners, so that it reads as rounded; it takes no clicks.
class Corners final : public QWidget {
 public:
  explicit Corners(QWidget& over) : QWidget(&over) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    // Taking the rounded rectangle out of the full one leaves just the corner pieces to fill, so
    // the picture itself stays uncovered.
    QPainterPath picture;
    picture.addRoundedRect(QRectF(rect()), PartStill::radius, PartStill::radius);
    painter.fillPath(outside.subtracted(picture), Theme::panel());
  }
};

}  // namespace

PartStill::PartStill(Studio::Rig& rig, StreamBase::SceneID part, QWidget* parent)
    : QWidget(parent), part_(std::move(part)) {
  // Uses part_, since the parameter has been moved from by now.
  const MonitorFeed feed = MonitorFeed::of(rig, StreamBase::RenderTarget::scene(part_));
  picture_ = new FeedImage(rig.main(), feed.attach, feed.detach, every, this);
  new Corners(*picture_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a layout would not ask heightForWidth.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int PartStill::heightForWidth(int width) const {
  return static_cast<int>(std::lround(width / aspect));
}

QSize PartStill::sizeHint() const { return {320, 180}; }

QSize PartStill::minimumSizeHint() const { return {16, 9}; }

void PartStill::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect fitted = fitPicture(QRectF(rect()), aspect).toRect();
  picture_->setGeometry(fitted);
  for (QWidget* corners : picture_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A child's geometry is in its parent's coordinates, so the picture is sized first and its own
    // rect, starting at 0, 0, is taken after.
    corners->setGeometry(picture_->rect());
  }
}

}  // namespace QovVovividir
