#pragma once

#include <QIcon>
#include <QRectF>

#include <memory>
#include <variant>

class QPainter;
class QSvgRenderer;

namespace QovVovividir {

// The picture of a source mark: a desktop icon (a program's or a file type's) or one of the
// application's own drawings. Drawn as large as fits a box, its aspect kept, centred.
class MarkPicture {
 public:
  explicit MarkPicture(QIcon icon);
  explicit MarkPicture(std::shared_ptr<QSvgRenderer> drawing);

  void paint(QPainter& painter, const QRectF& box) const;

 private:
  std::variant<QIcon, std::shared_ptr<QSvgRenderer>> source_;
};

}  // namespace QovVovividir
