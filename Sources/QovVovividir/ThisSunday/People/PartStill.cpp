/*
 * Shows one scene's rendered picture in a child FeedImage, fed by the monitor feed made for that
 * scene's render target. The constructor wires the feed to the picture, each resize fits the
 * picture into the widget again, and the size functions let a layout derive the height from the
 * width.
 */
#include "QovVovividir/ThisSunday/People/PartStill.h"

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/RoundedCorners.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Pieces/Monitors/MonitorFeed.h"
#include "StreamBase/RenderTarget.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr double every = 1;  // seconds between refreshes

}  // namespace

PartStill::PartStill(Studio::Rig& rig, StreamBase::SceneID part, QWidget* parent)
    : QWidget(parent), part_(std::move(part)) {
  const MonitorFeed feed = MonitorFeed::of(rig, StreamBase::RenderTarget::scene(part_));
  picture_ = new FeedImage(rig.main(), feed.attach, feed.detach, every, this);
  new RoundedCorners(*picture_, PartStill::radius, Theme::panel);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int PartStill::heightForWidth(int width) const {
  // Rounded to the nearest whole point: a width of 300 gives 168.75, so 169.
  return static_cast<int>(std::lround(width / aspect));
}

QSize PartStill::sizeHint() const { return {320, 180}; }

QSize PartStill::minimumSizeHint() const { return {16, 9}; }

void PartStill::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A layout may still hand over another shape: in 320 by 200 the picture takes 320 by 180.
  const QRect fitted = fitPicture(QRectF(rect()), aspect).toRect();
  picture_->setGeometry(fitted);
}

}  // namespace QovVovividir
