#pragma once

#include <QString>

#include "QovVovividir/Kit/Controls/QovButton.h"

class QLabel;
class QVBoxLayout;

namespace QovVovividir {

// A studio button whose face is a small centred stack (a title over its key cap) rather than
// one line of title. The stack's widgets let the pointer through to the button.
class StackedButton : public QovButton {
 public:
  StackedButton(QovButtonStyle style, int spacing, QWidget* parent = nullptr);

  // Adds a widget to the face, centred, below those added before.
  void addToFace(QWidget* widget);
  // A line of plain text in the title colour of the button's look, in `font`.
  QLabel* faceLine(const QString& text, const QFont& font);
  // The face's lines follow a new look's title colour.
  void restyle(QovButtonStyle style);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QVBoxLayout* face_;
};

}  // namespace QovVovividir
