/*
 * Draws one numbered slide tile whose picture arrives later. The constructor asks for the picture
 * if the URL gives a file path, receive stores it and schedules a repaint, and paintEvent fills
 * the tile with a plain colour as long as the picture is null.
 */
#include "QovVovividir/ThisSunday/Content/SlideThumbnail.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/ThisSunday/Content/SlidePictures.h"

namespace QovVovividir {

namespace {

constexpr double corner = 6;
constexpr int numberPadding = 4;

// The picture's proportions scaled to cover the tile from its top-left corner, where a slide's
// heading usually sits.
QRectF covering(const QRectF& tile, const QSizeF& picture) {
  // The larger ratio covers both sides: a 232 × 174 picture has ratios 0.5 and about 0.37, so it
  // is drawn 116 × 87 and the clip cuts 22 off the bottom. The picture must not be empty, or this
  // divides by zero.
  const double scale = std::max(tile.width() / picture.width(), tile.height() / picture.height());
  return {tile.topLeft(), picture * scale};
}

}  // namespace

SlideThumbnail::SlideThumbnail(Platform::MainQueue& main, Platform::Url file, int number,
                               QWidget* parent)
    : QWidget(parent), file_(std::move(file)), number_(number) {
  setObjectName(QStringLiteral("sunday.slides.thumbnail.%1").arg(number_));
  setFixedSize(tileWidth, tileHeight);
  if (const std::optional<std::filesystem::path> path = file_.filePath()) {
    // Naming this tile as the owner keeps the callback from running after the tile is deleted.
    readSlidePicture(main, *path, this, [this](QImage picture) { receive(std::move(picture)); });
  }
}

void SlideThumbnail::receive(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void SlideThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF tile(rect());
  QPainterPath clip;
  clip.addRoundedRect(tile, corner, corner);
  painter.setClipPath(clip);
  if (picture_.isNull()) {
    painter.fillRect(tile, Theme::control());
  } else {
    painter.drawImage(covering(tile, QSizeF(picture_.size())), picture_);
  }
  // Drawn last, so the number lies over the picture.
  painter.setFont(Theme::label());
  painter.setPen(Theme::text());
  painter.drawText(tile.adjusted(numberPadding, numberPadding, -numberPadding, -numberPadding),
                   Qt::AlignLeft | Qt::AlignTop, QString::number(number_));
}

}  // namespace QovVovividir
