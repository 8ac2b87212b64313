#pragma once

#include <QString>
#include <QWidget>

namespace QovVovividir {

// One row of the clip flow's four steps: each step's dot, with its words in the full row or
// only for the current step in the short one, and a line between steps that shares the spare
// width. Painted; nothing to press. Main queue only.
class StepRow final : public QWidget {
 public:
  enum class Mark { ahead, here, warn, done };
  static constexpr int steps = 4;

  // `current` counts from 1; 5 marks all four done.
  StepRow(int current, bool needsYou, bool full, QWidget* parent = nullptr);

  static Mark markOf(int step, int current, bool needsYou);
  static QString title(int step);      // "Choose the video", …
  static QString titleLine(int step);  // "Step 2 · Mark the sermon"
  // The colour of the line after `step`: green once that step is done.
  static QColor connectorColour(int step, int current);

  int current() const { return current_; }
  bool needsYou() const { return needsYou_; }
  bool showsWords(int step) const { return full_ || step == current_; }

  QSize sizeHint() const override;
  // Narrower than its steps it is cut at the right, so a small window still holds the page.
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int wordsWidth(int step) const;
  int itemWidth(int step) const;

  const int current_;
  const bool needsYou_;
  const bool full_;
};

}  // namespace QovVovividir
