#pragma once

#include <QWidget>

namespace QovVovividir {

// Shows the first of two layouts when the width offered holds the width it asks for, else the
// second. The choice follows the width offered only, never what the layout chosen then asks
// for, so a container that sizes itself by its content cannot make it swing back and forth.
// Takes both as its children; the one not chosen stays hidden. Main queue only.
class FirstThatFits final : public QWidget {
 public:
  FirstThatFits(QWidget* first, QWidget* otherwise, QWidget* parent = nullptr);

  // The layout shown at the present width.
  const QWidget& shown() const { return *chosenFor(width()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* chosenFor(int width) const;

  QWidget* first_;
  QWidget* otherwise_;
};

}  // namespace QovVovividir
