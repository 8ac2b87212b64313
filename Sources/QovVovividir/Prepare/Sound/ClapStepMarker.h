#pragma once

#include <QWidget>

namespace QovVovividir {

// The clap wizard's four numbered dots, 22 pt each and 8 pt apart, joined by 24 pt hairlines:
// the current step filled in the text colour, earlier ones in the hover colour with a ring,
// later ones a ring alone. Assistive technology reads it as one element, "Step N of 4".
class ClapStepMarker final : public QWidget {
 public:
  static constexpr int steps = 4;

  explicit ClapStepMarker(QWidget* parent = nullptr);

  int step() const { return step_; }
  void setStep(int step);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int step_ = 1;
};

}  // namespace QovVovividir
