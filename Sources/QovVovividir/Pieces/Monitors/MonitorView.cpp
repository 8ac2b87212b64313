/*
 * Shows a feed's frames in the largest part the fit gives them, with hatch around, an optional
 * overlay above and a border on top. Each show event chooses between a polled child picture and a
 * live attachment. A live frame goes from the feed's sink into a shared box, whose wake asks for a
 * repaint, and painting then takes the picture out of the box. Hiding or destroying the view ends
 * the live attachment.
 */
#include "QovVovividir/Pieces/Monitors/MonitorView.h"

#include <utility>

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include "QovVovividir/Kit/Look/Hatch.h"
#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "QovVovividir/Kit/Pictures/LivePicture.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Pieces/Monitors/MonitorStill.h"

namespace QovVovividir {

namespace {

constexpr double stillEvery = 0.25;
constexpr double hatchSpacing = 8;
constexpr double borderWidth = 2;

QColor hatchColour() { return QColor::fromRgbF(1, 1, 1, 0.07F); }

// The monitor's frame, over the picture and the overlay; it lets the pointer through.
class MonitorFrame final : public QWidget {
 public:
  MonitorFrame(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  QColor colour() const { return colour_; }
  void setColour(QColor colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(colour_, borderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so half its width is kept free: in a widget 100 wide the
    // path runs from 1 to 99 and the stroke fills 0 to 2 and 98 to 100.
    const double inset = borderWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
  }

 private:
  QColor colour_;
};

}  // namespace

MonitorView::MonitorView(Platform::MainQueue& main, Studio::Rig& rig,
                         const StreamBase::RenderTarget& target, QColor border,
                         const QString& identifier, QWidget* parent)
    : MonitorView(main, MonitorFeed::of(rig, target), border, identifier, parent) {}

MonitorView::MonitorView(Platform::MainQueue& main, MonitorFeed feed, QColor border,
                         const QString& identifier, QWidget* parent)
    : QWidget(parent),
      main_(main),
      feed_(std::move(feed)),
      aspect_(aspectOf(feed_.canvas)),
      frame_(new MonitorFrame(border, this)) {
  setObjectName(identifier);
  // Every pixel is painted here, so nothing under the monitor needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

MonitorView::~MonitorView() { detachLive(); }

// Takes ownership: the previous overlay is deleted, and null just removes it. Setting a parent
// hides a widget, hence the explicit show.
void MonitorView::setOverlay(QWidget* overlay) {
  if (overlay_ == overlay) return;
  delete overlay_.data();
  overlay_ = overlay;
  if (overlay_) {
    overlay_->setParent(this);
    overlay_->show();
  }
  placeChildren();
}

void MonitorView::setBorder(QColor border) { static_cast<MonitorFrame*>(frame_)->setColour(border); }

QColor MonitorView::border() const { return static_cast<MonitorFrame*>(frame_)->colour(); }

QRectF MonitorView::pictureRect() const { return fitPicture(QRectF(rect()), aspect_); }

QRect MonitorView::pictureArea() const { return pictureRect().toRect(); }

// The shown count is the view's own and carries on across attachments. The others come from the
// current box and keep their defaults while nothing is attached.
MonitorView::LiveCounts MonitorView::liveCounts() const {
  LiveCounts counts;
  counts.shown = picturesShown_;
  if (live_) {
    counts.received = live_->received();
    counts.dropped = live_->dropped();
    counts.converted = live_->converted();
  }
  return counts;
}

void MonitorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Read anew at each show, so a property changed on a visible monitor takes effect the next time
  // it is shown.
  still_ = isMonitorStill(*this);
  if (still_) {
    detachLive();
    showStill();
  } else {
    delete feedImage_.data();
    attachLive();
  }
  placeChildren();
}

// A polled picture stays as a child here, and the next show uses it again if the monitor is still
// polled.
void MonitorView::hideEvent(QHideEvent* event) {
  detachLive();
  QWidget::hideEvent(event);
}

void MonitorView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void MonitorView::showStill() {
  if (feedImage_) return;
  feedImage_ = new FeedImage(main_, feed_.attach, feed_.detach, stillEvery, this);
  feedImage_->show();
}

void MonitorView::attachLive() {
  if (token_) return;
  live_ = std::make_shared<LivePicture>(*this, [this] { wake(); });
  // Gives the new box its pixel size before the feed can send a first frame.
  placeChildren();
  // The sink holds the picture's box, so it lives as long as the engine may call it.
  token_ = feed_.attach([picture = live_](const StreamBase::VideoFrame& frame) {
    picture->send(frame);
  });
}

// Does nothing without a token, so hiding and then destroying detaches once. The box is told to
// forget the widget first, because the sink shares it and may keep it beyond the reset below.
void MonitorView::detachLive() {
  if (!token_) return;
  live_->forgetWidget();
  feed_.detach(*std::exchange(token_, std::nullopt));
  live_.reset();
}

void MonitorView::placeChildren() {
  const QRect area = pictureArea();
  if (live_) {
    // The box works in device pixels: an area of 320 by 180 at a ratio of 1.5 asks for 480 by 270.
    const double ratio = devicePixelRatioF();
    live_->setSize(QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)), ratio);
  }
  if (feedImage_) feedImage_->setGeometry(area);
  if (overlay_) {
    overlay_->setGeometry(area);
    overlay_->raise();
  }
  // Raised after the overlay, and over the whole widget rather than the picture's area, so the
  // border stays on top.
  frame_->setGeometry(rect());
  frame_->raise();
}

// A wake that comes after detaching finds no box and merely repaints.
void MonitorView::wake() {
  if (live_) live_->woken();
  update(pictureArea());
}

void MonitorView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = pictureArea();
  // A new picture repaints its own area alone: no hatch to draw then.
  if (!area.contains(event->rect())) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintHatch(painter, QRectF(rect()), hatchSpacing, hatchColour());
  }
  // The child picture covers the area in this mode.
  if (still_) return;
  // Black stands in until the first picture has arrived.
  painter.fillRect(area, Qt::black);
  if (!live_) return;
  // Compared again after the take, so a repaint for another reason is not counted: 7 before and 8
  // after is a new picture, 7 and 7 the old one drawn again.
  const std::int64_t taken = live_->taken();
  const QImage& picture = live_->take();
  if (picture.isNull()) return;
  if (live_->taken() != taken) ++picturesShown_;
  // Converted at the area's size, it lands pixel for pixel; only the frames between a resize
  // and the next conversion are stretched.
  if (picture.deviceIndependentSize() == QSizeF(area.size())) {
    painter.drawImage(area.topLeft(), picture);
  } else {
    painter.drawImage(QRectF(area), picture);
  }
}

}  // namespace QovVovividir
