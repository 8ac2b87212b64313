#include "QovVovividir/Layers/Browse/PageHost.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "InputKit/Contract/BrowseView.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Kit/Pictures/LivePicture.h"
#include "QovVovividir/Layers/Browse/PageKeys.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// No picture is converted larger than this on either side: a small part fills the host by a
// frame many times its size, which the painter scales up instead.
constexpr double largestPicture = 4096;
// View points a wheel's notch scrolls, as a browser's own window does.
constexpr double pointsPerNotch = 100;

const char* buttonName(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return "left";
    case Qt::RightButton:
      return "right";
    case Qt::MiddleButton:
      return "middle";
    default:
      return "none";
  }
}

Platform::Point pointOf(const QPointF& at) { return {at.x(), at.y()}; }

}  // namespace

PageHost::PageHost(Studio::Rig& rig, StreamBase::SourceID source, QWidget* parent)
    : QWidget(parent), rig_(rig), source_(std::move(source)) {
  setObjectName("browse.page");
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_OpaquePaintEvent);
  place_ = [this] {
    const InputKit::BrowseView view{static_cast<InputKit::BrowseHost*>(this)};
    rig_.inputs().browse(source_, view,
                         Platform::Rect{part_.x(), part_.y(), part_.width(), part_.height()});
  };
  live_ = std::make_shared<LivePicture>(*this, [this] {
    if (live_) live_->woken();
    update();
  });
  // The sink holds the picture's box, so it lives as long as the page may still deliver.
  rig_.inputs().browsePictures(source_, [picture = live_](const StreamBase::VideoFrame& frame) {
    picture->send(frame);
  });
}

PageHost::~PageHost() {
  place_ = [] {};
  rig_.inputs().endBrowsing(source_,
                            InputKit::BrowseView{static_cast<InputKit::BrowseHost*>(this)});
  rig_.inputs().stopBrowsePictures();
  live_->forgetWidget();
}

void PageHost::setPart(const QRectF& part) {
  part_ = part;
  place();
}

void PageHost::place() {
  place_();
  const std::optional<InputKit::BrowseGeometry> geometry = rig_.inputs().browseGeometry(source_);
  if (!geometry) {
    frame_.reset();
    return;
  }
  const Platform::Rect& f = geometry->frame;
  frame_ = QRectF(f.x, f.y, f.width, f.height);
  sizePicture(*frame_);
  if (!focused_) {
    focused_ = true;
    setFocus(Qt::OtherFocusReason);
  }
  update();
}

PageHost::Counts PageHost::pictureCounts() const { return {live_->converted(), shown_}; }

QImage PageHost::pictureCopy() const { return drawn_ != nullptr ? drawn_->copy() : QImage(); }

void PageHost::sizePicture(const QRectF& frame) {
  const double ratio = devicePixelRatioF();
  double wide = frame.width() * ratio;
  double high = frame.height() * ratio;
  const double over = std::max(wide, high) / largestPicture;
  if (over > 1) {
    wide /= over;
    high /= over;
  }
  live_->setSize(QSize(static_cast<int>(std::lround(wide)), static_cast<int>(std::lround(high))),
                 ratio);
}

void PageHost::chooseFiles(bool multiple,
                           std::function<void(std::vector<std::string> paths)> chosen) {
  FilePicker::pick(this, QStringLiteral("Choose files for the page"), {}, multiple,
                   [chosen = std::move(chosen)](std::vector<std::filesystem::path> paths) {
                     std::vector<std::string> named;
                     named.reserve(paths.size());
                     for (const auto& path : paths) named.push_back(path.string());
                     chosen(std::move(named));
                   });
}

bool PageHost::event(QEvent* event) {
  // Every key goes to the page while it has the focus, shortcuts of the window included.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void PageHost::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!frame_) return;
  const std::int64_t taken = live_->taken();
  const QImage& picture = live_->take();
  if (picture.isNull()) return;
  drawn_ = &picture;
  if (live_->taken() != taken) ++shown_;
  // Converted at the frame's size, a whole page lands pixel for pixel; a part's frame larger
  // than the largest picture is scaled up.
  if (picture.deviceIndependentSize() == frame_->size()) {
    painter.drawImage(frame_->topLeft(), picture);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(*frame_, picture);
  }
}

void PageHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void PageHost::press(QMouseEvent& event, int clicks) {
  held_ = event.button();
  rig_.inputs().pointer(source_, "mousePressed", pointOf(event.position()),
                        buttonName(event.button()), clicks);
  event.accept();
}

void PageHost::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // Presses of one button close together in time and place count up, as a double or triple
  // click; the event's own time decides, so that a slow test machine counts the same.
  const std::uint64_t at = event->timestamp();
  const bool again =
      event->button() == held_ && clicks_ > 0 &&
      at - pressedAt_ <=
          static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
      (event->position() - pressedWhere_).manhattanLength() <=
          QGuiApplication::styleHints()->startDragDistance();
  clicks_ = again ? clicks_ + 1 : 1;
  pressedAt_ = at;
  pressedWhere_ = event->position();
  press(*event, clicks_);
}

void PageHost::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void PageHost::mouseReleaseEvent(QMouseEvent* event) {
  rig_.inputs().pointer(source_, "mouseReleased", pointOf(event->position()),
                        buttonName(event->button()), std::max(clicks_, 1));
  event->accept();
}

void PageHost::mouseMoveEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->buttons().testFlag(Qt::LeftButton)    ? Qt::LeftButton
                                 : event->buttons().testFlag(Qt::RightButton) ? Qt::RightButton
                                 : event->buttons().testFlag(Qt::MiddleButton)
                                     ? Qt::MiddleButton
                                     : Qt::NoButton;
  rig_.inputs().pointer(source_, "mouseMoved", pointOf(event->position()), buttonName(button), 0);
  event->accept();
}

void PageHost::wheelEvent(QWheelEvent* event) {
  // A page scrolls down for a positive delta; a wheel turned away from the operator gives a
  // positive angle, which scrolls up.
  QPointF by = -QPointF(event->pixelDelta());
  if (by.isNull()) by = -QPointF(event->angleDelta()) / 120.0 * pointsPerNotch;
  rig_.inputs().wheel(source_, pointOf(event->position()), by.x(), by.y());
  event->accept();
}

void PageHost::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<InputKit::PageKey> key = PageKeys::of(*event)) {
    rig_.inputs().key(source_, *key);
  } else {
    typeIn(event->text());
  }
  event->accept();
}

void PageHost::keyReleaseEvent(QKeyEvent* event) {
  if (const std::optional<InputKit::PageKey> key = PageKeys::of(*event)) {
    rig_.inputs().key(source_, *key);
  }
  event->accept();
}

void PageHost::inputMethodEvent(QInputMethodEvent* event) {
  typeIn(event->commitString());
  event->accept();
}

QVariant PageHost::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return true;
  return QWidget::inputMethodQuery(query);
}

bool PageHost::focusNextPrevChild(bool) { return false; }

void PageHost::typeIn(const QString& text) {
  const std::string words = PageKeys::typed(text);
  if (!words.empty()) rig_.inputs().type(source_, words);
}

}  // namespace QovVovividir
