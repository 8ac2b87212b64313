#include "QovVovividir/After/Clips/Flow/FramePicture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Pellora/RecordingFrames.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Kit/Pictures/SharedImage.h"

namespace QovVovividir {

namespace {

constexpr double aspect = 16.0 / 9.0;
// Half seconds beyond this are taken as this many: far inside what a signed 64-bit integer
// holds, so the conversion is always defined.
constexpr double mostHalfSeconds = 4'611'686'018'427'387'904.0;  // 2^62

// One queue for every still, so recordings are read one at a time however many views ask; a
// read given up ends at its next look at its token. Never ended: the app's end must not wait
// for a slow file.
Platform::SerialQueue& frames() {
  static Platform::SerialQueue* const queue = new Platform::SerialQueue(
      "Tessary recording frames", Platform::QualityOfService::userInitiated);
  return *queue;
}

double finiteOrZero(double seconds) { return std::isfinite(seconds) ? seconds : 0; }

}  // namespace

FramePicture::FramePicture(std::optional<std::filesystem::path> file, double seconds, double radius,
                           QWidget* parent)
    : QWidget(parent),
      file_(std::move(file)),
      seconds_(finiteOrZero(seconds)),
      radius_(std::max(0.0, radius)),
      key_(keyOf(file_, seconds_)),
      current_(!file_) {
  setAccessibleName(QStringLiteral("Frame from the recording"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

FramePicture::~FramePicture() { stop_.request_stop(); }

std::string FramePicture::keyOf(const std::optional<std::filesystem::path>& file, double seconds) {
  const double halves = std::clamp(2 * finiteOrZero(seconds), -mostHalfSeconds, mostHalfSeconds);
  return (file ? file->string() : std::string()) + " " +
         std::to_string(static_cast<std::int64_t>(std::trunc(halves)));
}

void FramePicture::setFrame(std::optional<std::filesystem::path> file, double seconds) {
  std::string key = keyOf(file, seconds);
  if (key == key_) return;
  giveUp();
  file_ = std::move(file);
  seconds_ = finiteOrZero(seconds);
  key_ = std::move(key);
  current_ = false;
  if (!file_) {
    picture_ = QImage();
    current_ = true;
    update();
    return;
  }
  if (isVisible()) load();
}

int FramePicture::heightForWidth(int width) const {
  return static_cast<int>(std::lround(width / aspect));
}

QSize FramePicture::sizeHint() const {
  constexpr int width = 400;
  return {width, heightForWidth(width)};
}

void FramePicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!loading_ && !current_) load();
}

void FramePicture::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  giveUp();
}

void FramePicture::giveUp() {
  stop_.request_stop();
  if (loading_) ++generation_;
  loading_ = false;
}

void FramePicture::load() {
  if (!file_) return;
  const std::uint64_t generation = ++generation_;
  loading_ = true;
  stop_ = std::stop_source();
  frames().async([file = *file_, seconds = seconds_, stop = stop_.get_token(), generation,
                  view = QPointer<FramePicture>(this)] {
    QImage picture = sharedImage(Pellora::RecordingFrames::frame(file, seconds, frameWidth, stop));
    QCoreApplication* application = QCoreApplication::instance();
    if (stop.stop_requested() || application == nullptr) return;
    // The view is touched only on the main queue, where it may have gone meanwhile.
    QMetaObject::invokeMethod(
        application,
        [view, generation, picture = std::move(picture)]() mutable {
          if (view) view->loaded(generation, std::move(picture));
        },
        Qt::QueuedConnection);
  });
}

void FramePicture::loaded(std::uint64_t generation, QImage picture) {
  if (generation != generation_) return;
  loading_ = false;
  current_ = true;
  picture_ = std::move(picture);
  update();
}

void FramePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRectF area = fitPicture(rect(), aspect);
  if (area.isEmpty()) return;
  QPainterPath shape;
  shape.addRoundedRect(area, radius_, radius_);
  painter.setClipPath(shape);
  painter.fillRect(area, Theme::control());
  if (!picture_.isNull()) painter.drawImage(coverPicture(area, picture_.size()), picture_);
}

}  // namespace QovVovividir
