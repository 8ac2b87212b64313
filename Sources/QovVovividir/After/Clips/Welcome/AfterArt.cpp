/*
 * Finds, loads and draws the example pictures. paint() asks picture() for the image at each call
 * and leaves a plain tile when a null one comes back.
 */
#include "QovVovividir/After/Clips/Welcome/AfterArt.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir::AfterArt {

const std::optional<std::filesystem::path>& folder() {
  // Set on the first call and kept, so a resources folder that is empty then stays std::nullopt
  // for good.
  static const std::optional<std::filesystem::path> found = [] {
    const std::filesystem::path resources = Resources::folder();
    return resources.empty() ? std::nullopt : std::optional(resources / "AfterArt");
  }();
  return found;
}

QImage picture(const QString& name, const std::optional<std::filesystem::path>& in) {
  if (!in) return {};
  QImageReader reader(QString::fromStdString((*in / (name.toStdString() + ".jpg")).string()));
  // At 4 bytes a pixel the limit is 16,777,216 pixels, so 4096 × 4096 still passes. qint64 keeps
  // the product from overflowing an int.
  const QSize size = reader.size();
  // Measured before it is read: a huge picture would take the memory of many of its tiles.
  if (!size.isValid() || qint64(size.width()) * size.height() * 4 > largestBytes) return {};
  return reader.read();
}

void paint(QPainter& painter, const QRectF& box, double radius, const QString& name,
           const std::optional<std::filesystem::path>& in) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  painter.setClipPath(shape);
  painter.fillRect(box, Theme::control());
  const QImage image = picture(name, in);
  if (!image.isNull()) {
    // A 400 × 200 image in a 100 × 100 box becomes 200 × 100, placed 50 left of the box; the clip
    // cuts both sides.
    const QSizeF filled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF placed(box.center().x() - filled.width() / 2,
                        box.center().y() - filled.height() / 2, filled.width(), filled.height());
    painter.drawImage(placed, image);
  }
  painter.restore();
}

}  // namespace QovVovividir::AfterArt
