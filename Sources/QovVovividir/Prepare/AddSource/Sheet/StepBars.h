#pragma once

#include <QWidget>

namespace QovVovividir {

// The wizard's progress: one 28 × 4 capsule per page, 4 apart, lit in the text colour up to
// the step the wizard is on and in the hover colour after it. Hidden from accessibility: the
// step line says the same in words.
class StepBars final : public QWidget {
 public:
  explicit StepBars(QWidget* parent = nullptr);

  void setStep(int step, int count);
  int step() const { return step_; }
  int count() const { return count_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int barWidth = 28;
  static constexpr int barHeight = 4;
  static constexpr int spacing = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int step_ = 1;
  int count_ = 0;
};

}  // namespace QovVovividir
