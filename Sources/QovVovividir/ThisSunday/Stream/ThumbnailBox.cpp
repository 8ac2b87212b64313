/*
 * Shows a file's picture in a box of fixed size that is also a button. showFile notes the file and
 * asks for its picture; the answer comes through a callback that stores it and repaints, and
 * paintEvent draws the picture or the words, whichever holds at that moment. `file_` ties the two
 * halves together, since it decides whether an answer still counts.
 */
#include "QovVovividir/ThisSunday/Stream/ThumbnailBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Stream/ThumbnailPicture.h"

namespace QovVovividir {

namespace {

constexpr int boxWidth = 192;
constexpr int boxHeight = 108;
constexpr double radius = 10;

}  // namespace

ThumbnailBox::ThumbnailBox(Platform::MainQueue& main, QWidget* parent)
    : QAbstractButton(parent), main_(main) {
  setObjectName(QStringLiteral("sunday.thumbnail"));
  setAccessibleName(QStringLiteral("Thumbnail"));
  setFixedSize(boxWidth, boxHeight);
  setCursor(Qt::PointingHandCursor);
  showFile(std::nullopt);
}

QSize ThumbnailBox::sizeHint() const { return {boxWidth, boxHeight}; }

void ThumbnailBox::showFile(const std::optional<std::filesystem::path>& file) {
  // The same file given again keeps its picture on show while it is reread; another file, or none,
  // clears it at once.
  if (file != file_) picture_ = {};
  file_ = file;
  setEnabled(file.has_value());
  setToolTip(QString::fromUtf8(file ? showIt : noneChosen));
  update();
  if (!file) return;
  // `file_` is already set here, so the answer has something to match. The callback keeps its own
  // copy of the path because `file_` may change before it runs.
  readThumbnailPicture(main_, *file, QPointer<QObject>(this),
                       [this, asked = *file](QImage picture) {
                         // An answer about a file no longer shown is dropped.
                         if (file_ != asked) return;
                         picture_ = std::move(picture);
                         update();
                       });
}

void ThumbnailBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect()), radius, radius);
  painter.setClipPath(outline);
  painter.fillRect(rect(), Theme::control());
  if (picture_.isNull()) {
    painter.setFont(smallText());
    painter.setPen(Theme::secondaryText());
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(noThumbnail));
    return;
  }
  // Filling the box: the picture's middle, cut to the box's shape.
  const QSizeF filled =
      QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
  // A square picture of 400 by 400 scales to 192 by 192, so the target starts at y = -42 and the
  // clip cuts 42 off the top and the bottom.
  const QRectF target((boxWidth - filled.width()) / 2, (boxHeight - filled.height()) / 2,
                      filled.width(), filled.height());
  painter.drawImage(target, picture_);
}

}  // namespace QovVovividir
