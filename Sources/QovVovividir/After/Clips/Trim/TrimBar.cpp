/*
 * Draws the recording as a strip with the marked range on it, and turns drags, steps and taps into
 * range changes and seeks. The sender's range is the one source of truth: handles ask for a
 * change, `set` writes it, and the handles are then placed from what the range actually holds.
 * Pictures take a separate path: `readStrip` starts a job on the strip queue, `stripRead` accepts
 * its result on the main queue, and `paintEvent` draws from a cached pixmap. `key_`, `reading_`
 * and `current_` together decide whether a read is needed and whether its result still counts.
 */
#include "QovVovividir/After/Clips/Trim/TrimBar.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stop_token>
#include <utility>

#include "Pellora/RecordingFrames.h"
#include "Pellora/TrimRange.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Clips/Trim/TrimHandle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Kit/Pictures/SharedImage.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

constexpr double stripRadius = 6;
constexpr double frameRadius = 4;
constexpr double frameLine = 3;
constexpr double shading = 0.72;
constexpr double playheadWidth = 2;
// With 4 of its height above the strip, the playhead ends 58 below the strip's top, 4 past the
// strip's 54; the times begin at 64, clear of it.
constexpr double playheadHeight = 62;
constexpr double playheadAbove = 4;
constexpr double marksTop = 64;
constexpr int markCount = 5;

QFont markFont() { return Theme::font(11, Theme::Weight::regular); }

// A player's time as the bar draws it: not a number, infinite or negative is 0.
double drawnTime(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

TrimBar::TrimBar(Platform::MainQueue& main, std::shared_ptr<Studio::SermonSender> sender,
                 Platform::MediaPlayer& player, bool compact, QWidget* parent)
    : QWidget(parent),
      main_(main),
      sender_(std::move(sender)),
      player_(player),
      spaceAbove_(compact ? 30 : 36) {
  setObjectName(QStringLiteral("clips.trimbar"));
  setFixedHeight(spaceAbove_ + barHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A drag hands over a place on the bar, a step a number of seconds. The step is added to the
  // range's present time, so repeated steps build on the value as it was last held.
  start_ = new TrimHandle(QStringLiteral("Start"),
                          {[this](double x) { drag(true, x); },
                           [this](double by) { set(true, sender_->range.get().start() + by); }},
                          this);
  // Made second, so it lies above the start handle and takes the press where both are.
  end_ = new TrimHandle(QStringLiteral("End"),
                        {[this](double x) { drag(false, x); },
                         [this](double by) { set(false, sender_->range.get().end() + by); }},
                        this);
  // The handles are child widgets with their own geometry, while the shading and the frame are
  // painted by the bar, so a changed range needs both calls.
  observations_.follow(
      main_, [this] { (void)sender_->range.get(); },
      [this] {
        placeHandles();
        update();
      });
  observations_.follow(
      main_,
      [this] {
        (void)sender_->recording.get();
        (void)sender_->range.get().duration();
      },
      [this] {
        // Moving a handle leaves the file and the length alone, so the key stays equal and neither
        // the pictures nor a read under way is disturbed.
        if (stripKey(sender_->recording.get(), duration()) == key_) return;
        giveUpStrip();
        key_ = stripKey(sender_->recording.get(), duration());
        // The old pictures stay on screen until the new read replaces them. A hidden bar only
        // notes that they are out of date, and showEvent starts the read.
        current_ = false;
        if (isVisible()) readStrip();
      });
  key_ = stripKey(sender_->recording.get(), duration());
}

TrimBar::~TrimBar() { reads_.cancel(); }

void TrimBar::setCompact(bool compact) {
  const int space = compact ? 30 : 36;
  if (space == spaceAbove_) return;
  spaceAbove_ = space;
  setFixedHeight(spaceAbove_ + barHeight);
  placeHandles();
  // The playhead's rectangle is stored in widget coordinates, so it must be worked out again once
  // the space above changes.
  playhead_ = playheadAt(player_.currentTime());
  update();
}

double TrimBar::position(double seconds, double width, double duration) {
  // A length below 1 counts as 1, which avoids dividing by zero before a length is known. On a bar
  // 752 wide, 600 s of 2400 s lies at 188.
  return width * seconds / std::max(duration, 1.0);
}

double TrimBar::timeAt(double x, double width, double duration) {
  // The inverse of `position` for a width and length of at least 1: 188 / 752 * 2400 is 600 s
  // again.
  return x / std::max(width, 1.0) * duration;
}

std::string TrimBar::stripKey(const std::optional<std::filesystem::path>& file, double duration) {
  std::ostringstream key;
  // The classic locale keeps the number's form the same whatever the global locale, with no
  // grouping marks or decimal comma.
  key.imbue(std::locale::classic());
  key << (file ? file->string() : std::string()) << ' ' << duration;
  return key.str();
}

Platform::SerialQueue& TrimBar::stripQueue() {
  // Never ended: the app's end must not wait for a slow file.
  static Platform::SerialQueue* const queue =
      new Platform::SerialQueue("Tessary trim strip", Platform::QualityOfService::userInitiated);
  return *queue;
}

double TrimBar::barWidth() const { return QWidget::width(); }

double TrimBar::duration() const { return sender_->range.get().duration(); }

QRectF TrimBar::strip() const {
  return {0, static_cast<double>(spaceAbove_), barWidth(), stripHeight};
}

std::vector<QString> TrimBar::marks() const {
  std::vector<QString> texts;
  for (int mark = 0; mark < markCount; ++mark) {
    // Each mark is a quarter of the length further on: for 2400 s the times are those of 0, 600,
    // 1200, 1800 and 2400 s.
    texts.push_back(QString::fromStdString(Pellora::TrimRange::clock(duration() * mark * 0.25)));
  }
  return texts;
}

void TrimBar::placeHandles() {
  const Pellora::TrimRange& range = sender_->range.get();
  const double width = barWidth();
  start_->place(position(range.start(), width, range.duration()), spaceAbove_, range.start());
  end_->place(position(range.end(), width, range.duration()), spaceAbove_, range.end());
}

void TrimBar::set(bool start, double seconds) {
  // The change is made on a copy and written back whole, so observers never see a range halfway
  // through its change.
  Pellora::TrimRange range = sender_->range.get();
  if (start) {
    range.setStart(seconds);
  } else {
    range.setEnd(seconds);
  }
  sender_->range.set(range);
  // The handles follow at once, within the same event, not on the queue's next turn.
  placeHandles();
  update();
}

void TrimBar::drag(bool start, double x) {
  set(start, timeAt(x, barWidth(), duration()));
  // The range is read again rather than seeking to the time asked for, since its setter may have
  // held that time back. The player then stands where the handle does.
  const Pellora::TrimRange& range = sender_->range.get();
  seek(start ? range.start() : range.end());
}

void TrimBar::seek(double seconds) {
  player_.seek(std::max(seconds, 0.0));
  followPlayer();
}

QRectF TrimBar::playheadAt(double seconds) const {
  return {position(drawnTime(seconds), barWidth(), duration()), spaceAbove_ - playheadAbove,
          playheadWidth, playheadHeight};
}

void TrimBar::followPlayer() {
  const QRectF moved = playheadAt(player_.currentTime());
  if (moved == playhead_) return;
  // The old and new places are repainted together, or the old line would stay behind. The margin
  // of 1 covers edges that fall between pixels.
  const QRect dirty = playhead_.united(moved).toAlignedRect().adjusted(-1, -1, 1, 1);
  playhead_ = moved;
  update(dirty);
}

void TrimBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeHandles();
  playhead_ = playheadAt(player_.currentTime());
}

void TrimBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeHandles();
  followPlayer();
  ticks_ = main_.repeating(playheadEvery, [this] { followPlayer(); });
  // A read finished earlier is still current after a hide and show, whereas one given up by hiding
  // left `current_` false and is started again here.
  if (!reading_ && !current_) readStrip();
}

void TrimBar::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  ticks_.cancel();
  giveUpStrip();
}

void TrimBar::giveUpStrip() {
  reads_.cancel();
  reading_ = false;
}

void TrimBar::readStrip() {
  const auto& recording = sender_->recording.get();
  // Without a recording the pictures shown stay.
  if (!recording) {
    // Marks the question as settled, so that showing the bar again does not ask once more; a
    // changed key clears the flag.
    current_ = true;
    return;
  }
  // A new cancellation for each read, because the previous one may already be cancelled and would
  // end this job at its first check.
  reads_ = Platform::Cancellation();
  reading_ = true;
  // The job takes copies of all it needs, so the reader's thread never looks at the bar's fields
  // while the main queue changes them.
  stripQueue().async([file = *recording, duration = duration(), key = key_, reads = reads_,
                      bar = std::weak_ptr<TrimBar* const>(self_)] {
    if (reads.isCancelled()) return;
    std::stop_source stop;
    // Passes a cancellation on to the frame reader's stop token, so a read can be asked to stop
    // midway. `stop` is declared before `asked` and so outlives it.
    const auto asked = reads.onCancel([&stop] { stop.request_stop(); });
    std::vector<QImage> pictures;
    for (const auto& picture :
         Pellora::RecordingFrames::strip(file, cells, duration, cellPixels, stop.get_token())) {
      pictures.push_back(sharedImage(picture));
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (reads.isCancelled() || application == nullptr) return;
    // The bar is touched only on the main queue, where it may have gone meanwhile.
    QMetaObject::invokeMethod(
        application,
        [bar, key, pictures = std::move(pictures)]() mutable {
          // The lock keeps the shared pointer's box alive, not the bar itself. That is enough
          // because the bar is also destroyed on this thread, so it cannot go between the lock and
          // the call.
          if (const auto shown = bar.lock()) (*shown)->stripRead(key, std::move(pictures));
        },
        Qt::QueuedConnection);
  });
}

void TrimBar::stripRead(const std::string& key, std::vector<QImage> pictures) {
  // A read of another recording or length, ended after it was given up, is not this bar's.
  if (key != key_ || !reading_) return;
  reading_ = false;
  current_ = true;
  frames_ = std::move(pictures);
  // An empty pixmap no longer matches the strip's size, which makes the next paint draw the strip
  // afresh.
  stripPicture_ = QPixmap();
  update();
}

void TrimBar::drawStrip() {
  const QSize size(static_cast<int>(barWidth()), stripHeight);
  stripPicture_ = QPixmap(size);
  stripPicture_.fill(Qt::transparent);
  if (size.isEmpty()) return;
  QPainter painter(&stripPicture_);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), stripRadius, stripRadius);
  painter.setClipPath(rounded);
  const double cellWidth = barWidth() / cells;
  for (int cell = 0; cell < cells; ++cell) {
    const QRectF box(cell * cellWidth, 0, cellWidth, stripHeight);
    painter.fillRect(box, Theme::control());
    if (static_cast<std::size_t>(cell) >= frames_.size()) continue;
    const QImage& picture = frames_[static_cast<std::size_t>(cell)];
    if (picture.isNull()) continue;
    painter.save();
    // The clip is intersected, not replaced, so the outer cells keep the strip's rounded corners
    // while a picture larger than its cell is cut at the cell's edge.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(coverPicture(box, picture.size()), picture);
    painter.restore();
  }
}

void TrimBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const Pellora::TrimRange& range = sender_->range.get();
  const double width = barWidth();
  const QRectF whole = strip();
  const double startX = position(range.start(), width, range.duration());
  const double endX = position(range.end(), width, range.duration());

  // A new width is noticed here by its size, so the scaled pictures are not redrawn for each move
  // of the playhead or a handle.
  if (stripPicture_.size() != whole.size().toSize()) drawStrip();
  painter.drawPixmap(whole.topLeft(), stripPicture_);
  painter.save();
  QPainterPath rounded;
  rounded.addRoundedRect(whole, stripRadius, stripRadius);
  painter.setClipPath(rounded);
  QColor shade = Theme::canvas();
  shade.setAlphaF(shading);
  painter.fillRect(QRectF(0, whole.top(), std::max(startX, 0.0), stripHeight), shade);
  // Measured from the right edge and never negative, so an end beyond the bar shades nothing.
  const double rightShade = std::max(width - endX, 0.0);
  painter.fillRect(QRectF(width - rightShade, whole.top(), rightShade, stripHeight), shade);
  painter.restore();

  const QRectF kept(startX, whole.top(), std::max(endX - startX, 0.0), stripHeight);
  painter.setPen(QPen(Theme::amber(), frameLine));
  painter.setBrush(Qt::NoBrush);
  // The 3-wide pen is centred on its path, so insetting by 1.5 keeps the whole frame within the
  // kept part.
  painter.drawRoundedRect(
      kept.adjusted(frameLine / 2, frameLine / 2, -frameLine / 2, -frameLine / 2), frameRadius,
      frameRadius);

  painter.fillRect(playhead_, Theme::red());

  painter.setFont(markFont());
  painter.setPen(Theme::tertiaryText());
  const QFontMetricsF metrics(markFont());
  const std::vector<QString> texts = marks();
  for (int mark = 0; mark < markCount; ++mark) {
    const QString& text = texts[static_cast<std::size_t>(mark)];
    const double textWidth = metrics.horizontalAdvance(text);
    // Spreads the texts so that the first is flush left, the middle one centred and the last flush
    // right. With a width of 752 and texts 32 wide, they start at 0, 180, 360, 540 and 720.
    const double left = (width - textWidth) * mark / 4;
    painter.drawText(QPointF(left, whole.top() + marksTop + metrics.ascent()), text);
  }
}

void TrimBar::mousePressEvent(QMouseEvent* event) {
  // A tap needs both press and release of the left button on the strip, so the press is remembered
  // here and a release outside the strip does nothing.
  tapping_ = event->button() == Qt::LeftButton && strip().contains(event->position());
  if (!tapping_) QWidget::mousePressEvent(event);
}

void TrimBar::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped =
      tapping_ && event->button() == Qt::LeftButton && strip().contains(event->position());
  tapping_ = false;
  if (!tapped) return QWidget::mouseReleaseEvent(event);
  seek(timeAt(event->position().x(), barWidth(), duration()));
}

QSize TrimBar::sizeHint() const { return {752, spaceAbove_ + barHeight}; }

QSize TrimBar::minimumSizeHint() const { return {160, spaceAbove_ + barHeight}; }

}  // namespace QovVovividir
