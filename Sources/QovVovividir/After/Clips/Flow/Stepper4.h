#pragma once

#include <QWidget>

namespace QovVovividir {

class FirstThatFits;
class StepRow;

// The strip over the clip flow's pages: the four steps of sending a sermon, those done ticked,
// the current one marked (amber when it needs the operator), every step's words where the
// width holds them, else only the current step's. On a rounded panel. Main queue only.
class Stepper4 final : public QWidget {
 public:
  Stepper4(int current, bool needsYou, QWidget* parent = nullptr);

  // The row shown at the present width.
  const StepRow& shownRow() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FirstThatFits* rows_;
};

}  // namespace QovVovividir
