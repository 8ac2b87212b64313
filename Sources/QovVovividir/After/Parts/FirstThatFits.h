#pragma once

#include <QWidget>

#include <vector>

namespace QovVovividir {

// Shows the first of its layouts, widest first, whose asked-for width the width offered holds,
// else the last. The choice follows the width offered only, never what the layout chosen then
// asks for, so a container that sizes itself by its content cannot make it swing back and
// forth. Takes them all as its children; those not chosen stay hidden. Main queue only.
class FirstThatFits final : public QWidget {
 public:
  explicit FirstThatFits(std::vector<QWidget*> layouts, QWidget* parent = nullptr);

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

  const std::vector<QWidget*> layouts_;  // never empty
};

}  // namespace QovVovividir
