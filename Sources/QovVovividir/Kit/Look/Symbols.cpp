#include "QovVovividir/Kit/Look/Symbols.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "QovVovividir/Kit/Look/ClipsIcon.h"
#include "QovVovividir/Kit/Look/Resources.h"

namespace QovVovividir::Symbols {

namespace {

// Where the name's picture would be, without looking whether it is there.
std::optional<std::filesystem::path> place(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return Resources::folder() / "Symbols" / (std::string(name) + ".svg");
}

}  // namespace

std::optional<std::filesystem::path> file(std::string_view name) {
  std::optional<std::filesystem::path> path = place(name);
  std::error_code failure;
  if (!path || !std::filesystem::is_regular_file(*path, failure)) return std::nullopt;
  return path;
}

namespace {

// The picture drawn in one colour at that size in device pixels; null when it cannot be read.
QImage render(QSvgRenderer& renderer, QSize pixels, const QColor& colour) {
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter inside(&picture);
  renderer.render(&inside);
  // Symbolic icons are drawn in one grey; the shape keeps its coverage and takes our colour.
  inside.setCompositionMode(QPainter::CompositionMode_SourceIn);
  inside.fillRect(picture.rect(), colour);
  return picture;
}

// A symbol's file looked for and read once: whether it is a picture, and its own size.
struct Read {
  bool valid = false;
  QSizeF size;
};

}  // namespace

void paint(QPainter& painter, const QRectF& box, std::string_view name, const QColor& colour) {
  // The app's own clips glyph is drawn as a shape, not read from a picture.
  if (name == "clips") return ClipsIcon::paint(painter, box, colour);
  const auto path = place(name);
  if (!path || box.isEmpty()) return;
  // Rows repaint the same few symbols over and over: each file is looked for and read once
  // (the resources do not change while the program runs), and each picture drawn once per size
  // and colour, on the thread that paints it. The few files are those of the views' own tables.
  thread_local std::unordered_map<std::string, Read> read;
  thread_local QCache<QString, QImage> pictures(4 * 1024 * 1024);
  const std::string where = path->string();
  auto known = read.find(where);
  if (known == read.end()) {
    Read found;
    std::error_code failure;
    if (std::filesystem::is_regular_file(*path, failure)) {
      QSvgRenderer renderer(QString::fromStdString(where));
      found = {renderer.isValid(), QSizeF(renderer.defaultSize())};
    }
    known = read.emplace(where, found).first;
  }
  if (!known->second.valid) return;
  const QSizeF natural = known->second.size;
  const QSizeF drawn = natural.isEmpty() ? box.size() : natural.scaled(box.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), drawn);
  target.moveCenter(box.center());
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  const QSize pixels(static_cast<int>(std::ceil(drawn.width() * ratio)),
                     static_cast<int>(std::ceil(drawn.height() * ratio)));
  const QString key = QString::fromStdString(where) + QStringLiteral("|%1x%2|%3")
                                                          .arg(pixels.width())
                                                          .arg(pixels.height())
                                                          .arg(colour.rgba64().toArgb32(), 0, 16);
  QImage picture;
  if (const QImage* cached = pictures.object(key)) {
    picture = *cached;
  } else {
    QSvgRenderer renderer(QString::fromStdString(where));
    picture = render(renderer, pixels, colour);
    pictures.insert(key, new QImage(picture), static_cast<qsizetype>(picture.sizeInBytes()));
  }
  picture.setDevicePixelRatio(ratio);
  painter.drawImage(target.topLeft(), picture);
}

}  // namespace QovVovividir::Symbols

namespace QovVovividir {

SymbolView::SymbolView(std::string name, QColor colour, QSize size, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), colour_(colour) {
  setFixedSize(size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  update();
}

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  Symbols::paint(painter, QRectF(rect()), name_, colour_);
}

}  // namespace QovVovividir
