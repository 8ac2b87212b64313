/*
 * Finds a named SVG in the resources folder and paints its shape in a single colour, fitted to the
 * middle of a box. Each paint looks up and parses the file anew, and nothing is drawn when the
 * name, file or box is no use. SymbolView wraps this in a fixed-size widget.
 */
#include "QovVovividir/Components/Symbols.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "QovVovividir/Components/Resources.h"

namespace QovVovividir::Symbols {

std::optional<std::filesystem::path> file(std::string_view name) {
  // Keeps the lookup inside the Symbols folder. Single dots are allowed, as in "doc.richtext".
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  // The suffix is appended to the string because replacing the path's extension would drop the
  // ".richtext" of such a name.
  std::filesystem::path path = Resources::folder() / "Symbols" / (std::string(name) + ".svg");
  // With an error code the check reports failure by its result instead of throwing.
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return std::nullopt;
  return path;
}

void paint(QPainter& painter, const QRectF& box, std::string_view name, const QColor& colour) {
  const auto path = file(name);
  if (!path || box.isEmpty()) return;
  QSvgRenderer renderer(QString::fromStdString(path->string()));
  if (!renderer.isValid()) return;
  QSizeF drawn = renderer.defaultSize().isEmpty() ? box.size()
                                                  : QSizeF(renderer.defaultSize()).scaled(
                                                        box.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), drawn);
  target.moveCenter(box.center());
  // The picture is made in device pixels to stay sharp on dense screens: a 24 by 12 icon in a 16
  // by 16 box is drawn 16 by 8, so at ratio 2 the picture is 32 by 16.
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  QImage picture(QSize(static_cast<int>(std::ceil(drawn.width() * ratio)),
                       static_cast<int>(std::ceil(drawn.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the tinting below depends on their alpha.
  picture.fill(Qt::transparent);
  {
    // This painter must end, at the close of the block, before the picture is drawn elsewhere.
    QPainter inside(&picture);
    renderer.render(&inside);
    // Symbolic icons are drawn in one grey; the shape keeps its coverage and takes our colour.
    inside.setCompositionMode(QPainter::CompositionMode_SourceIn);
    inside.fillRect(picture.rect(), colour);
  }
  // Set only after rendering, so that the painter above worked in plain pixels; from here the
  // picture counts as its logical size.
  picture.setDevicePixelRatio(ratio);
  painter.drawImage(target.topLeft(), picture);
}

}  // namespace QovVovividir::Symbols

namespace QovVovividir {

SymbolView::SymbolView(std::string name, QColor colour, QSize size, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), colour_(colour) {
  setFixedSize(size);
  // Clicks pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  Symbols::paint(painter, QRectF(rect()), name_, colour_);
}

}  // namespace QovVovividir
