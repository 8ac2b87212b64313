#pragma once

#include <QString>
#include <QWidget>

namespace QovVovividir {

// Where a dragged row will land: a dashed rounded outline over a faint fill, the size of the
// dragged row. It takes no pointer events. Its identifier is the list's coordinate space
// followed by ".dropplace"; assistive technologies read it as "Drop here".
class DropPlaceholder final : public QWidget {
 public:
  DropPlaceholder(const QString& space, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
